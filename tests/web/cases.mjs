// The page's cases, each run in every browser (run_case.mjs; CTest names them
// web.<browser>.<case>). A case gets {browser, pageFile, snapshotTool,
// pictures, work} and throws to fail; every case also fails on any console
// error or uncaught exception it did not expect.
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {advance, crop, difference, open, readCanvas, serve, sleep, snapshot, stats, waitForStats} from './harness.mjs';

const kScreen = {width: 1024, height: 768};
// A moment of a repeatable run: noon, in an even minute, when the scene is busy
// (odd minutes are quiet: a few wakes in as many seconds).
const kSeed = 7, kClock = '12:00:00';
// The page on the browser's timers, and on virtual time that the case advances.
const kReal = `seed=${kSeed}&clock=${kClock}`;
const kVirtual = `virtual=1&${kReal}`;

function check(condition, what) {
  if (!condition) throw new Error(what);
}

function expectErrors(errors, expected = []) {
  const unexpected = errors.filter((text) => !expected.some((pattern) => pattern.test(text)));
  check(!unexpected.length, `unexpected console errors: ${JSON.stringify(unexpected)}`);
  for (const pattern of expected) {
    const seen = errors.filter((text) => pattern.test(text)).length;
    check(seen === 1, `${pattern} was reported ${seen} times, not once: ${JSON.stringify(errors)}`);
  }
}

const fileUrl = (ctx, query) => `${pathToFileURL(ctx.pageFile)}?${query}`;

// Serves the page's folder at / and, where given, more folders; runs body(origin).
async function served(ctx, extraRoutes, body) {
  const server = await serve({'/': path.dirname(ctx.pageFile), ...extraRoutes});
  try {
    return await body(server.origin, `/${path.basename(ctx.pageFile)}`);
  } finally {
    await server.close();
  }
}

// Every pixel painted (opaque) and more than one colour: a scene, not a blank.
function expectPainted(picture, what) {
  const colours = new Set();
  for (let i = 0; i < picture.width * picture.height; ++i) {
    const at = i * 4;
    check(picture.rgba[at + 3] === 255,
          `${what}: (${i % picture.width}, ${Math.floor(i / picture.width)}) is not painted (alpha ${picture.rgba[at + 3]})`);
    if (colours.size < 16) colours.add((picture.rgba[at] << 16) | (picture.rgba[at + 1] << 8) | picture.rgba[at + 2]);
  }
  check(colours.size >= 16, `${what}: only ${colours.size} colours, not a scene`);
}

// The page as a person opens it: one canvas of the window's size, a scene on
// it, and the scene running on the browser's timers.
async function expectRunningPage(ctx, url) {
  const {page, errors} = await open(ctx.browser, url, kScreen);
  const canvases = await page.evaluate(() => [...document.querySelectorAll('canvas')].map((c) => c.id));
  check(JSON.stringify(canvases) === '["scene"]', `the page's canvases are ${JSON.stringify(canvases)}, not one "scene"`);
  const frame = await readCanvas(page);
  check(frame.width === kScreen.width && frame.height === kScreen.height,
        `the canvas is ${frame.width}x${frame.height}, not the window's ${kScreen.width}x${kScreen.height}`);
  expectPainted(frame, 'the first frame');
  const first = await stats(page);
  check(first.presents >= 1, `ready before any frame was presented: ${JSON.stringify(first)}`);
  await waitForStats(page, (s) => s.wakes > first.wakes && s.armed, 3000, 'the scene waking on its timer');
  expectErrors(errors);
}

// The canvas after `seconds` of virtual time against the headless backend's
// frame of the same seed, time of day and device pixels.
function snapshotCase(css, ratio, seconds) {
  return async (ctx) => {
    const {page, errors} = await open(ctx.browser, fileUrl(ctx, kVirtual), {...css, deviceScaleFactor: ratio});
    await advance(page, seconds * 1000);
    const got = await readCanvas(page);
    const want = snapshot(ctx.snapshotTool, ctx.work, {width: css.width * ratio, height: css.height * ratio,
                                                      dpi: 96 * ratio, seed: kSeed, seconds, clock: kClock});
    const diff = difference(got, want);
    check(!diff, `the canvas is not the headless frame: ${diff}`);
    expectErrors(errors);
  };
}

// A pause (hide, pause) stops every timer: no timeout armed, no wake, no
// frame; the resume (show, play) lets the scene go on. pause and resume are
// script run in the page, or functions of (page, ctx).
function pauseCase(pause, resume) {
  const run = (step, page, ctx) => (typeof step === 'string' ? page.evaluate(step) : step(page, ctx));
  return async (ctx) => {
    const {page, errors} = await open(ctx.browser, fileUrl(ctx, kReal), kScreen);
    await waitForStats(page, (s) => s.wakes >= 2, 5000, 'the scene running before the pause');
    await run(pause, page, ctx);
    const paused = await stats(page);
    check(!paused.armed, `a timeout is armed while paused: ${JSON.stringify(paused)}`);
    await sleep(1500);
    const later = await stats(page);
    check(!later.armed && later.wakes === paused.wakes && later.presents === paused.presents,
          `the paused page went on: ${JSON.stringify(paused)} then ${JSON.stringify(later)}`);
    await run(resume, page, ctx);
    await waitForStats(page, (s) => s.armed && s.wakes > later.wakes && s.presents > later.presents, 5000,
                       'the scene going on after the pause');
    expectErrors(errors);
  };
}

// The browser itself hides the page: another tab is brought to the front,
// then the page again. Each returns once the page's visibility has changed,
// and with it the page's own visibilitychange listener has run.
const visibilityIs = (page, state) =>
  page.waitForFunction((state) => document.visibilityState === state, {polling: 50, timeout: 5000}, state);
async function behindAnotherTab(page, ctx) {
  ctx.otherTab = await ctx.browser.newPage();
  await ctx.otherTab.bringToFront();
  await visibilityIs(page, 'hidden');
}
async function inFrontAgain(page, ctx) {
  await page.bringToFront();
  await visibilityIs(page, 'visible');
  await ctx.otherTab.close();
}

// The page hidden as a browser hides a background tab: document.hidden and
// visibilityState say so, then visibilitychange is dispatched to the page's
// own listener.
const setHidden = (hidden) => `(() => {
  Object.defineProperty(document, 'hidden', {configurable: true, get: () => ${hidden}});
  Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}'});
  document.dispatchEvent(new Event('visibilitychange'));
})()`;
// Lively's pause event passes JSON text; its WebView2 player may pass the object itself.
const lively = (paused) => `window.livelyWallpaperPlaybackChanged(JSON.stringify({IsPaused: ${paused}}))`;
const livelyObject = (paused) => `window.livelyWallpaperPlaybackChanged({IsPaused: ${paused}})`;
const wallpaperEngine = (paused) => `window.wallpaperPropertyListener.setPaused(${paused})`;

export const cases = {
  file_url: (ctx) => expectRunningPage(ctx, fileUrl(ctx, kReal)),
  http_url: (ctx) => served(ctx, {}, (origin, page) => expectRunningPage(ctx, `${origin}${page}?${kReal}`)),

  snapshot_first_frame: snapshotCase(kScreen, 1, 0),
  snapshot_after_20s: snapshotCase(kScreen, 1, 20),
  device_pixel_ratio_2_at_512x384: snapshotCase({width: 512, height: 384}, 2, 20),
  device_pixel_ratio_2_at_1024x768: snapshotCase(kScreen, 2, 20),

  // The car moves on the browser's own timers: frames come and differ.
  car_moves: async (ctx) => {
    const {page, errors} = await open(ctx.browser, fileUrl(ctx, kReal), kScreen);
    const before = await readCanvas(page), first = await stats(page);
    await waitForStats(page, (s) => s.presents >= first.presents + 5, 5000, 'five more frames');
    check(difference(await readCanvas(page), before), 'five frames later the canvas is unchanged');
    expectErrors(errors);
  },

  // A smaller window: the canvas takes the new size and the scene is laid out
  // for it, painted to every edge, not the old frame cut off.
  resize: async (ctx) => {
    const {page, errors} = await open(ctx.browser, fileUrl(ctx, kVirtual), kScreen);
    await advance(page, 2000);
    const before = await readCanvas(page);
    const small = {width: 800, height: 600};
    await page.setViewport({...small, deviceScaleFactor: 1});
    await page.waitForFunction((w, h) => {
      const c = document.getElementById('scene');
      return c.width === w && c.height === h;
    }, {timeout: 5000}, small.width, small.height);
    await advance(page, 2000);
    const after = await readCanvas(page);
    expectPainted(after, 'the frame after the resize');
    check(difference(after, crop(before, small.width, small.height)), 'the resized frame is the old one cut off');
    expectErrors(errors);
  },

  hidden_page: pauseCase(setHidden(true), setHidden(false)),
  hidden_behind_another_tab: pauseCase(behindAnotherTab, inFrontAgain),
  lively_pause: pauseCase(lively(true), lively(false)),
  lively_pause_as_object: pauseCase(livelyObject(true), livelyObject(false)),
  wallpaper_engine_pause: pauseCase(wallpaperEngine(true), wallpaperEngine(false)),

  // A data= folder whose Billding1.jpg is not a picture: reported once in the
  // program's words, the built-in picture stays and the scene goes on, the
  // same frame as the built-in pictures give.
  bad_picture_in_data: async (ctx) => {
    const folder = path.join(ctx.work, 'pictures');
    fs.rmSync(folder, {recursive: true, force: true});
    fs.cpSync(ctx.pictures, folder, {recursive: true});
    fs.writeFileSync(path.join(folder, 'Billding1.jpg'), 'this is not a picture\n');
    await served(ctx, {'/pictures/': folder}, async (origin, pagePath) => {
      const {page, errors} = await open(ctx.browser, `${origin}${pagePath}?${kVirtual}&data=${origin}/pictures/`, kScreen);
      const seconds = 20;
      await advance(page, seconds * 1000);
      const start = Date.now();
      while (!errors.length && Date.now() - start < 5000) await sleep(50);
      const want = snapshot(ctx.snapshotTool, ctx.work, {...kScreen, seed: kSeed, seconds, clock: kClock});
      const diff = difference(await readCanvas(page), want);
      check(!diff, `the canvas is not the frame of the built-in pictures: ${diff}`);
      expectErrors(errors, [/Billding1\.jpg/]);
    });
  },
};
