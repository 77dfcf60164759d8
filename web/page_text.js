// The screen's text in the page, as the program presents it when it begins to wait: for
// a screen reader in a polite live region (the screen's lines, one paragraph each), and
// on a touch screen as a few words beside the picture that say what a tap does now.
const TapAnswers = "Tik op een antwoord";
const TapGoesOn = "Tik om verder te gaan";

// `lines` top to bottom; `lineAwaited`: the program waits for Enter, which a tap gives.
// No lines: the screen is gone.
export function showScreenText(lines, lineAwaited) {
  const paragraphs = lines.map((line) => {
    const paragraph = document.createElement("p");
    paragraph.textContent = line;
    return paragraph;
  });
  document.getElementById("screen-text").replaceChildren(...paragraphs);
  const words = lines.length === 0 ? "" : lineAwaited ? TapGoesOn : TapAnswers;
  document.getElementById("touch-words").textContent = words;
}
