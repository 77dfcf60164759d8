#pragma once

#include <cstdint>

// What the program asks of the page: the imports of its module "page", which
// page_program.js gives it (and page_world.js and page_voice.js carry out). The page
// holds the program's memory, so every pointer here is into it.
#define TOBBEL_PAGE_IMPORT(name) __attribute__((import_module("page"), import_name(name)))  // NOLINT

extern "C" {
TOBBEL_PAGE_IMPORT("listen") void PageListen();
TOBBEL_PAGE_IMPORT("stopListening") void PageStopListening();
TOBBEL_PAGE_IMPORT("openDisplay") int PageOpenDisplay();
TOBBEL_PAGE_IMPORT("showScreen") void PageShowScreen(int shown);
// The next event: its kind and numbers into `numbers`, its key's code and text into `code`
// and `text`, as page_protocol.h lays them out; kind None when none is queued.
TOBBEL_PAGE_IMPORT("takeEvent") void PageTakeEvent(int* numbers, char* code, char* text);
// Sleeps until an event comes or `milliseconds` pass (never, when negative): 1 when woken
// by an event. The program's stack is put aside meanwhile and the page goes on.
TOBBEL_PAGE_IMPORT("wait") int PageWait(double milliseconds);
TOBBEL_PAGE_IMPORT("resizeCanvas") void PageResizeCanvas(int width, int height);
TOBBEL_PAGE_IMPORT("present") void PagePresent(const std::uint32_t* pixels, int x, int y, int width, int height);
TOBBEL_PAGE_IMPORT("showCursor") void PageShowCursor(int visible);
TOBBEL_PAGE_IMPORT("toggleFullScreen") void PageToggleFullScreen();
TOBBEL_PAGE_IMPORT("consoleText") void PageConsoleText(const char* text, int length);
TOBBEL_PAGE_IMPORT("report") void PageReport(const char* line, int length);
TOBBEL_PAGE_IMPORT("programEnd") void PageProgramEnd(int exitCode);
// The page closes what the program showed and stops the program where it is: never returns.
[[noreturn]] TOBBEL_PAGE_IMPORT("endHere") void PageEndHere(int exitCode);
TOBBEL_PAGE_IMPORT("readsAloudAtStart") int PageReadsAloudAtStart();
// Microseconds since the page's local midnight, now.
TOBBEL_PAGE_IMPORT("timeOfDay") double PageTimeOfDay();
// Lines to say, one after the other, with "\n" between them.
TOBBEL_PAGE_IMPORT("say") void PageSay(const char* lines, int length);
TOBBEL_PAGE_IMPORT("stopSaying") void PageStopSaying();
// The screen's text for the page's screen reader, lines with "\n" between them, and
// whether a line is awaited (a tap is then Enter).
TOBBEL_PAGE_IMPORT("showText") void PageShowText(const char* lines, int length, int lineAwaited);
}

#undef TOBBEL_PAGE_IMPORT
