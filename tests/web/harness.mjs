// What the browser cases share: starting Chromium or Firefox on a private
// profile, opening the page and watching its console, reading its canvas back,
// the headless backend's frame to compare it with, and a small web server on
// 127.0.0.1.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import {readPng} from './png.mjs';

// A case that cannot run here says so and why; CTest counts it as skipped.
export class Skip extends Error {}

const kExecutables = {
  chromium: process.env.TAVREL_CHROMIUM || '/usr/bin/chromium',
  firefox: process.env.TAVREL_FIREFOX || '/usr/bin/firefox-esr',
};

export function browserNames() {
  return Object.keys(kExecutables);
}

// Each run gets a fresh profile folder, removed with the browser.
export async function launch(name) {
  const executablePath = kExecutables[name];
  if (!executablePath) throw new Error(`unknown browser ${name}`);
  if (!fs.existsSync(executablePath)) throw new Skip(`${name} is not installed (${executablePath})`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `tavrel-${name}-`));
  const options = {executablePath, headless: true, userDataDir: profile};
  if (name === 'firefox') options.browser = 'firefox';
  // Chromium's sandbox refuses to start as root.
  else options.args = ['--no-sandbox'];
  // Imported here, so that listing the cases needs no node_modules.
  const {default: puppeteer} = await import('puppeteer-core').catch((error) => {
    throw new Error(`no puppeteer-core in tests/web/node_modules (scripts/setup runs npm ci there): ${error.message}`);
  });
  const browser = await puppeteer.launch(options);
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// Opens url in a new tab of viewport {width, height, deviceScaleFactor}; the
// tab's console errors and uncaught exceptions are gathered in `errors`.
export async function open(browser, url, viewport) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (message) => {
    // The browser's own request for a tab icon is not the page's.
    if (message.location()?.url?.endsWith('/favicon.ico')) return;
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(`uncaught: ${error.message ?? error}`));
  await page.setViewport({deviceScaleFactor: 1, ...viewport});
  try {
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(() => window.tavrel?.ready !== undefined, {timeout: 10000});
    await within(page.evaluate(() => window.tavrel.ready.then(() => true)), 10000, 'window.tavrel.ready');
  } catch (error) {
    error.message += ` (opening ${url}; console errors: ${JSON.stringify(errors)})`;
    throw error;
  }
  return {page, errors};
}

export async function within(promise, ms, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: nothing after ${ms} ms`)), ms);
  });
  try {
    return await Promise.race([promise, late]);
  } finally {
    clearTimeout(timer);
  }
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export const stats = (page) => page.evaluate(() => window.tavrel.stats());

// Polls stats() until done(stats) holds; fails saying what it waited for.
export async function waitForStats(page, done, ms, what) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    last = await stats(page);
    if (done(last)) return last;
    await sleep(50);
  }
  throw new Error(`${what}: not within ${ms} ms (stats ${JSON.stringify(last)})`);
}

// Advances the page's virtual time (the page opened with virtual=1).
export const advance = (page, ms) => page.evaluate((ms) => window.tavrel.advance(ms), ms);

// The canvas's backing store as RGBA bytes, copied through a second canvas so
// that it reads the same whatever context the page draws with.
export async function readCanvas(page) {
  const shot = await page.evaluate(() => {
    const scene = document.getElementById('scene');
    const copy = document.createElement('canvas');
    copy.width = scene.width;
    copy.height = scene.height;
    const context = copy.getContext('2d');
    context.drawImage(scene, 0, 0);
    const bytes = context.getImageData(0, 0, copy.width, copy.height).data;
    let text = '';
    for (let at = 0; at < bytes.length; at += 0x8000) text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
    return {width: copy.width, height: copy.height, data: btoa(text)};
  });
  return {width: shot.width, height: shot.height, rgba: new Uint8Array(Buffer.from(shot.data, 'base64'))};
}

// Where two pictures differ: the count of differing pixels, the first one and
// the box around them all; null when they are the same.
export function difference(got, want) {
  if (got.width !== want.width || got.height !== want.height)
    return `${got.width}x${got.height} where ${want.width}x${want.height} was expected`;
  let count = 0, first = null;
  const box = {left: Infinity, top: Infinity, right: -1, bottom: -1};
  for (let i = 0; i < got.width * got.height; ++i) {
    const a = got.rgba.subarray(i * 4, i * 4 + 4), b = want.rgba.subarray(i * 4, i * 4 + 4);
    if (a[0] === b[0] && a[1] === b[1] && a[2] === b[2] && a[3] === b[3]) continue;
    const x = i % got.width, y = Math.floor(i / got.width);
    if (!first) first = `(${x}, ${y}) is ${Array.from(a)} where ${Array.from(b)} was expected`;
    ++count;
    box.left = Math.min(box.left, x), box.top = Math.min(box.top, y);
    box.right = Math.max(box.right, x), box.bottom = Math.max(box.bottom, y);
  }
  if (!count) return null;
  return `${count} pixels differ, within (${box.left}, ${box.top})-(${box.right}, ${box.bottom}); first ${first}`;
}

// The part of a picture at (0, 0) of the given size.
export function crop(picture, width, height) {
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y)
    rgba.set(picture.rgba.subarray(y * picture.width * 4, (y * picture.width + width) * 4), y * width * 4);
  return {width, height, rgba};
}

// The headless backend's frame: tavrel-snapshot with these options.
export function snapshot(tool, work, {width, height, dpi = 96, seed, seconds, clock}) {
  const out = path.join(work, `snapshot-${width}x${height}-${dpi}-${seed}-${seconds}.png`);
  execFileSync(tool, ['--size', `${width}x${height}`, '--dpi', String(dpi), '--seed', String(seed),
                      '--seconds', String(seconds), '--clock', clock, '--out', out], {stdio: ['ignore', 'ignore', 'inherit']});
  return readPng(out);
}

const kTypes = {'.html': 'text/html; charset=utf-8', '.jpg': 'image/jpeg', '.bmp': 'image/bmp'};

// Serves folders on 127.0.0.1 at a free port: routes maps a URL prefix
// ("/", "/pictures/") to a folder. Resolves to {origin, close()}.
export function serve(routes) {
  const server = http.createServer((request, response) => {
    const url = decodeURIComponent(new URL(request.url, 'http://here').pathname);
    const prefix = Object.keys(routes).filter((p) => url.startsWith(p)).sort((a, b) => b.length - a.length)[0];
    const file = prefix !== undefined && path.join(routes[prefix], url.slice(prefix.length));
    if (!file || !file.startsWith(routes[prefix]) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({origin: `http://127.0.0.1:${server.address().port}`,
               close: () => new Promise((done) => {
                 server.closeAllConnections();
                 server.close(done);
               })});
    });
  });
}
