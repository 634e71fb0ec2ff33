// Runs one case of cases.mjs in one browser, for CTest:
//   node run_case.mjs --list                       "BROWSER CASE" lines, every pair
//   node run_case.mjs BROWSER CASE --page tavrel.html --snapshot tavrel-snapshot
//                     --pictures data/TavrelData --work DIR
// Exit 0 when it passed or was skipped ("skipped: why" on stdout), 1 when it failed.
import fs from 'node:fs';
import {parseArgs} from 'node:util';

import {cases} from './cases.mjs';
import {browserNames, launch, Skip} from './harness.mjs';

const {values, positionals} = parseArgs({
  allowPositionals: true,
  options: {list: {type: 'boolean'}, page: {type: 'string'}, snapshot: {type: 'string'},
            pictures: {type: 'string'}, work: {type: 'string'}},
});

function fail(why) {
  console.error(`run_case: ${why}`);
  process.exit(1);
}

if (values.list) {
  for (const browserName of browserNames())
    for (const caseName of Object.keys(cases)) console.log(`${browserName} ${caseName}`);
  process.exit(0);
}
const [browserName, caseName] = positionals;
if (!browserNames().includes(browserName)) fail(`the browser is one of ${browserNames().join(', ')}, not ${browserName}`);
if (!cases[caseName]) fail(`no case ${caseName}`);
for (const option of ['page', 'snapshot', 'pictures', 'work'])
  if (!values[option]) fail(`--${option} is required`);
if (!fs.existsSync(values.page)) fail(`there is no page ${values.page} (scripts/build makes it)`);
fs.mkdirSync(values.work, {recursive: true});

let browser;
try {
  browser = await launch(browserName);
  await cases[caseName]({browser, pageFile: values.page, snapshotTool: values.snapshot,
                         pictures: values.pictures, work: values.work});
  console.log(`passed: ${browserName} ${caseName}`);
} catch (error) {
  if (error instanceof Skip) {
    console.log(`skipped: ${error.message}`);
  } else {
    console.error(`failed: ${browserName} ${caseName}: ${error.stack ?? error}`);
    process.exitCode = 1;
  }
} finally {
  await browser?.close();
}
