// The browser side of `scripts/bench --web-only`, in headless Chromium:
//   node bench.mjs hold PAGE          opens PAGE at 1920 x 1080 and keeps it open
//                                     until SIGTERM (the bench reads the CPU of
//                                     the browser's processes meanwhile)
//   node bench.mjs first-frame PAGE   a fresh browser: milliseconds from the
//                                     navigation's start to the first frame on
//                                     the canvas (window.tavrel.ready)
//   node bench.mjs size PAGE          the page's bytes, gzip-compressed, and its
//                                     wasm's code and data apart
import fs from 'node:fs';
import {pathToFileURL} from 'node:url';
import zlib from 'node:zlib';

import {launch, within} from './harness.mjs';

const kScreen = {width: 1920, height: 1080, deviceScaleFactor: 1};
const [command, pagePath] = process.argv.slice(2);
if (!pagePath || !fs.existsSync(pagePath)) {
  console.error(`bench.mjs: no page ${pagePath} (usage: node bench.mjs hold|first-frame|size PAGE)`);
  process.exit(2);
}
const url = pathToFileURL(pagePath).href;
const gzipped = (bytes) => zlib.gzipSync(bytes, {level: 9}).length;

if (command === 'hold') {
  const browser = await launch('chromium');
  const page = await browser.newPage();
  // A page that fails costs nothing: its figure would mean nothing.
  const failed = async (what) => {
    console.error(`bench.mjs: ${pagePath}: ${what}`);
    await browser.close();
    process.exit(1);
  };
  page.on('pageerror', (error) => failed(`uncaught: ${error.message ?? error}`));
  page.on('console', (message) => message.type() === 'error' && failed(message.text()));
  await page.setViewport(kScreen);
  await page.goto(url, {waitUntil: 'load'});
  await new Promise((resolve) => process.once('SIGTERM', resolve));
  await browser.close();
} else if (command === 'first-frame') {
  const browser = await launch('chromium');
  const page = await browser.newPage();
  await page.setViewport(kScreen);
  // The moment the page's ready promise resolves, on the page's clock (whose
  // zero is the navigation's start): caught as the page sets window.tavrel.
  await page.evaluateOnNewDocument(() => {
    let tavrel;
    Object.defineProperty(window, 'tavrel', {
      configurable: true,
      get: () => tavrel,
      set: (value) => {
        tavrel = value;
        Promise.resolve(value.ready).then(() => { window.tavrelFirstFrameMs = performance.now(); });
      },
    });
  });
  await page.goto(url, {waitUntil: 'load'});
  await within(page.waitForFunction(() => window.tavrelFirstFrameMs !== undefined), 10000, 'the first frame');
  console.log(Math.round(await page.evaluate(() => window.tavrelFirstFrameMs)));
  await browser.close();
} else if (command === 'size') {
  const html = fs.readFileSync(pagePath);
  console.log(`page: ${html.length} bytes, ${gzipped(html)} gzip-compressed`);
  // The single file carries its wasm as base64; its code and data sections
  // (the data holds the built-in pictures and the font) are told apart.
  const base64 = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(html.toString('latin1'));
  if (!base64) throw new Error(`${pagePath}: no wasm in the page`);
  const wasm = Buffer.from(base64[1], 'base64');
  const sections = {};
  for (let at = 8; at < wasm.length;) {
    const id = wasm[at++];
    let size = 0, shift = 0, byte;
    do {
      byte = wasm[at++];
      size |= (byte & 0x7f) << shift;
      shift += 7;
    } while (byte & 0x80);
    sections[id] = wasm.subarray(at, at + size);
    at += size;
  }
  const code = sections[10] ?? Buffer.alloc(0), data = sections[11] ?? Buffer.alloc(0);
  console.log(`wasm: ${wasm.length} bytes, ${gzipped(wasm)} gzip-compressed`);
  console.log(`wasm code: ${code.length} bytes, ${gzipped(code)} gzip-compressed`);
  console.log(`wasm data (pictures, font, tables): ${data.length} bytes, ${gzipped(data)} gzip-compressed`);
} else {
  console.error(`bench.mjs: unknown command ${command}`);
  process.exit(2);
}
