// Screenshots of the page to look at, in every browser, at 1024 x 768 and at
// devicePixelRatio 2, twenty seconds into a repeatable run at noon:
//   node screenshots.mjs PAGE OUTDIR    writes OUTDIR/<browser>-1024x768[-dpr2].png
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {advance, browserNames, launch, open, Skip} from './harness.mjs';

const [pagePath, outDir] = process.argv.slice(2);
if (!pagePath || !outDir || !fs.existsSync(pagePath)) {
  console.error('usage: node screenshots.mjs PAGE OUTDIR');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});
const url = `${pathToFileURL(pagePath)}?virtual=1&seed=7&clock=12:00:00`;
for (const name of browserNames()) {
  let browser;
  try {
    browser = await launch(name);
  } catch (error) {
    if (!(error instanceof Skip)) throw error;
    console.log(`skipped ${name}: ${error.message}`);
    continue;
  }
  for (const ratio of [1, 2]) {
    const {page, errors} = await open(browser, url, {width: 1024, height: 768, deviceScaleFactor: ratio});
    await advance(page, 20000);
    const file = path.join(outDir, `${name}-1024x768${ratio === 2 ? '-dpr2' : ''}.png`);
    await page.screenshot({path: file});
    console.log(`${file}${errors.length ? `  console errors: ${JSON.stringify(errors)}` : ''}`);
    await page.close();
  }
  await browser.close();
}
