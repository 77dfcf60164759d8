// The program's memory as the page reads and writes it: bytes and 32-bit words, seen anew
// whenever it grows (`see`), and the program's UTF-8 texts at pointers into it.
const decoder = new TextDecoder();
const encoder = new TextEncoder();

export class ProgramMemory {
  constructor() {
    this.bytes = null;
    this.words = null;
  }

  see(memory) {
    this.bytes = new Uint8Array(memory.buffer);
    this.words = new Int32Array(memory.buffer);
  }

  textAt(pointer, length) {
    return decoder.decode(this.bytes.subarray(pointer, pointer + length));
  }

  // Writes `text` at `pointer` with a 0 after it, in `room` bytes at most, whole characters only.
  writeText(text, pointer, room) {
    const written = encoder.encodeInto(text, this.bytes.subarray(pointer, pointer + room - 1)).written;
    this.bytes[pointer + written] = 0;
  }
}
