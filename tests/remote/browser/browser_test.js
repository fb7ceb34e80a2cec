// The web panel in headless Chromium, driven with real keys and mouse events, against
// browser_app: each finished edit must reach the application and write its stored-value file
// exactly once, and what the application does must reach the page.
//   node browser_test.js APP CHROMIUM WORK_DIR
'use strict';

const assert = require('assert');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {Application} = require('./application');

const [program, chromium, work] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const row = (name) => `.row[data-name="${name}"]`;

let passed = 0;
async function step(label, body) {
  const start = Date.now();
  await body();
  ++passed;
  console.log(`ok ${passed} - ${label} (${Date.now() - start} ms)`);
}

function get(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (response) => {
      let body = '';
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({status: response.statusCode, body}));
    }).on('error', reject);
  });
}

// The writes that an action made, once the application shows `expected` for `name`: the file
// must be written once per finished edit, so a later write is looked for a little longer.
async function writesOf(app, action, name, expected) {
  const before = (await app.dump()).writes;
  await action();
  const test = typeof expected === 'function' ? expected : (text) => text === expected;
  let dump = await app.until((d) => test(d.values[name]) && d.writes > before);
  assert.ok(test(dump.values[name]), `${name} is ${dump.values[name]}`);
  await sleep(300);
  dump = await app.dump();
  return dump.writes - before;
}

async function setField(page, selector, text) {
  await page.click(selector, {clickCount: 3});
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

async function shownNames(page) {
  return page.$$eval('#rows .row', (rows) => rows.map((r) => r.dataset.name));
}

async function run(app, page) {
  await step('a wrong token or none gets no page', async () => {
    const wrong = app.url.replace(/token=\w+/, 'token=' + '0'.repeat(64));
    for (const url of [wrong, app.url.replace(/\?token=\w+/, '')]) {
      const answer = await get(url);
      assert.strictEqual(answer.status, 401);
      assert.ok(!answer.body.includes('<html'), answer.body);
    }
  });

  await page.goto(app.url);
  await page.waitForSelector('#rows .group');

  await step('the filter: a term that decides first wins, in names and tooltips', async () => {
    await page.click('#tree');
    const cases = [
      ['solver', ['Solver.Method', 'Solver.Relaxation', 'Solver.Steps', 'Solver.Tolerance']],
      ['-tol, SOLVER', ['Solver.Method', 'Solver.Relaxation', 'Solver.Steps']],
      ['solver, -tol', ['Solver.Method', 'Solver.Relaxation', 'Solver.Steps', 'Solver.Tolerance']],
      ['-mesh, edges', []],
      ['edges, -mesh', ['Mesh.ShowEdges']],
      ['subdivisions', ['Mesh.Refinement']],
      ['-mesh,-view,-solver', ['App.Build']],
    ];
    for (const [filter, names] of cases) {
      await page.click('#filter', {clickCount: 3});
      await page.keyboard.type(filter);
      await sleep(250);  // the filter waits for typing to pause
      assert.deepStrictEqual(await shownNames(page), names, filter);
      assert.strictEqual(await page.$eval('#count', (c) => c.textContent), `${names.length} of 12 shown`);
    }
    // A read-only hint: the value shown, no editor and no reset.
    assert.strictEqual(await page.$eval(row('App.Build'), (r) => r.querySelector('.value').textContent), 'release');
    assert.strictEqual(await page.$$eval(row('App.Build') + ' input, ' + row('App.Build') + ' select', (e) => e.length), 0);
    await page.click('#filter', {clickCount: 3});
    await page.keyboard.press('Backspace');
    await page.waitForFunction(() => document.querySelectorAll('#rows .row').length === 12);
  });

  await step('a number typed and Enter: one write, none at the blur after', async () => {
    const field = row('Mesh.Refinement') + ' input';
    assert.strictEqual(await writesOf(app, () => setField(page, field, '7'), 'Mesh.Refinement', '7'), 1);
    const before = (await app.dump()).writes;
    await page.click('#filter');
    await sleep(300);
    assert.strictEqual((await app.dump()).writes, before, 'the blur wrote again');
  });

  await step('a slider dragged: live values while it moves, one write at the release', async () => {
    const box = await (await page.$(row('Solver.Steps') + ' input[type="range"]')).boundingBox();
    const y = box.y + box.height / 2;
    const before = (await app.dump()).writes;
    const live = await writesOf(app, async () => {
      await page.mouse.move(box.x + box.width * 0.2, y);
      await page.mouse.down();
      for (let i = 1; i <= 10; ++i) {
        await page.mouse.move(box.x + box.width * (0.2 + 0.06 * i), y, {steps: 2});
        await sleep(20);
      }
      const during = await app.until((d) => Number(d.values['Solver.Steps']) > 60);
      assert.ok(Number(during.values['Solver.Steps']) > 60, 'no live value while dragging');
      assert.strictEqual(during.writes, before, 'a live value wrote the file');
      await page.mouse.up();
    }, 'Solver.Steps', (text) => Number(text) >= 75 && Number(text) <= 85);
    assert.strictEqual(live, 1);
    const shown = await page.$eval(row('Solver.Steps') + ' input.number', (i) => i.value);
    assert.strictEqual(shown, (await app.dump()).values['Solver.Steps']);
  });

  await step('a checkbox clicked: one write; the changed rows alone', async () => {
    const box = row('Mesh.ShowEdges') + ' input[type="checkbox"]';
    assert.strictEqual(await writesOf(app, () => page.click(box), 'Mesh.ShowEdges', 'true'), 1);
    assert.ok(await page.$eval(row('Mesh.ShowEdges'), (r) => r.classList.contains('changed')));
    await page.click('#changed-only');
    assert.deepStrictEqual(await shownNames(page), ['Mesh.Refinement', 'Mesh.ShowEdges', 'Solver.Steps']);
    assert.strictEqual(await page.$eval('#count', (c) => c.textContent), '3 of 12 shown');
    await page.click('#changed-only');
  });

  await step('a choice picked, then the group reset: one write each', async () => {
    const select = row('Solver.Method') + ' select';
    const picked = () => page.select(select, '1');
    assert.strictEqual(await writesOf(app, picked, 'Solver.Method', 'gauss-seidel'), 1);
    await page.click('#tree');
    await page.click('[data-group="Solver"] .open');
    await page.waitForSelector('[data-group="Solver"] .reset:not([hidden])');
    const reset = () => page.click('[data-group="Solver"] .reset');
    assert.strictEqual(await writesOf(app, reset, 'Solver.Method', 'jacobi'), 1);
    const dump = await app.dump();
    assert.strictEqual(dump.values['Solver.Steps'], '10');
    assert.strictEqual(dump.values['Mesh.ShowEdges'], 'true', 'the reset left its group');
    await page.waitForSelector('[data-group="Solver"] .reset[hidden]', {timeout: 1000});
  });

  await step('a value changed by the application shows within a second', async () => {
    // A press on the slider that moves nothing leaves it open to updates.
    await page.$eval(row('Solver.Relaxation') + ' input[type="range"]', (slider) => {
      slider.dispatchEvent(new PointerEvent('pointerdown', {bubbles: true}));
      slider.dispatchEvent(new PointerEvent('pointerup', {bubbles: true}));
    });
    const start = Date.now();
    app.send('set Solver.Relaxation 0.8');
    await page.waitForFunction(
        (s) => document.querySelector(s).value === '0.8', {timeout: 1000},
        row('Solver.Relaxation') + ' input.number');
    console.log(`  shown after ${Date.now() - start} ms`);
  });

  await step('a field being typed in keeps what is typed, through a new list too, until Escape', async () => {
    const field = row('Solver.Tolerance') + ' input';
    await page.click(field, {clickCount: 3});
    await page.keyboard.type('0.5');
    app.send('set Solver.Tolerance 0.25');
    await app.until((d) => d.values['Solver.Tolerance'] === '0.25');
    await sleep(300);
    assert.strictEqual(await page.$eval(field, (i) => i.value), '0.5');
    // A new list, as when a module is loaded, keeps the field, its focus and the open groups.
    app.send('declare Solver.Substeps');
    await page.waitForSelector(row('Solver.Substeps'), {timeout: 2000});
    assert.strictEqual(await page.$eval('#count', (c) => c.textContent), '13 of 13 shown');
    assert.ok(await page.$eval(field, (i) => i === document.activeElement && i.value === '0.5'));
    assert.strictEqual((await app.dump()).values['Solver.Tolerance'], '0.25', 'the new list ended the edit');
    await page.keyboard.press('Escape');
    assert.strictEqual(await page.$eval(field, (i) => i.value), '0.25');
  });

  await step("a vector's field, a colour picked and a class's own text: one write each", async () => {
    await page.click('[data-group="View"] .open');
    const second = row('View.Camera') + ' input:nth-child(2)';
    const third = row('View.Camera') + ' input:nth-child(3)';
    // Tab finishes one number's edit; the answer to it leaves the next number being typed alone.
    const typed = async () => {
      await page.click(second, {clickCount: 3});
      await page.keyboard.type('2');
      await page.keyboard.press('Tab');
      await page.keyboard.type('-5');
      await app.until((d) => d.values['View.Camera'] === '0, 2, -4');
      await sleep(200);
      assert.strictEqual(await page.$eval(third, (i) => i.value), '-5');
      await page.keyboard.press('Enter');
    };
    assert.strictEqual(await writesOf(app, typed, 'View.Camera', '0, 2, -5'), 2);
    // A colour dialog is the system's own, out of the page's reach: its answer is set here.
    const picked = () => page.$eval(row('View.Background') + ' input[type="color"]', (picker) => {
      picker.value = '#ff8000';
      picker.dispatchEvent(new Event('change'));
    });
    assert.strictEqual(await writesOf(app, picked, 'View.Background', '#ff8000'), 1);
    // A value that code makes no colour gets a text field, and a colour again the picker.
    app.send('set View.Background navy');
    await page.waitForSelector(row('View.Background') + ' input[type="text"]', {timeout: 1000});
    app.send('set View.Background #ff8000');
    await page.waitForSelector(row('View.Background') + ' input[type="color"]', {timeout: 1000});
    const tint = () => setField(page, row('View.Tint') + ' input', '#102030');
    assert.strictEqual(await writesOf(app, tint, 'View.Tint', '#102030'), 1);
    await page.click('[data-group="View"] .open');
  });

  // The state that docs/remote.png shows: copy WORK_DIR/remote.png there when the look changes.
  await step('a screenshot of the tree', async () => {
    for (const group of ['Mesh', 'View']) await page.click(`[data-group="${group}"] .open`);
    await page.hover(row('Solver.Relaxation') + ' .name');
    await page.screenshot({path: path.join(work, 'remote.png')});
  });

  await step('a refused edit shows its message and puts the field back', async () => {
    const before = (await app.dump()).writes;
    await setField(page, row('Mesh.Refinement') + ' input', 'seven');
    await page.waitForSelector(row('Mesh.Refinement') + ' .message:not([hidden])', {timeout: 2000});
    assert.strictEqual(await page.$eval(row('Mesh.Refinement') + ' input', (i) => i.value), '7');
    const dump = await app.dump();
    assert.strictEqual(dump.values['Mesh.Refinement'], '7');
    assert.strictEqual(dump.writes, before);
  });

  await step('an application that stops calling Poll is not answering', async () => {
    app.send('pause 4500');
    await page.waitForFunction(() => document.getElementById('banner').textContent.includes('not answering'),
                               {timeout: 6000});
    await page.waitForSelector('#banner[hidden]', {timeout: 4000});
  });

  await step('an application killed has gone, and its editors are disabled', async () => {
    await app.kill();
    await page.waitForFunction(() => document.getElementById('banner').textContent.includes('has gone'),
                               {timeout: 4000});
    assert.ok(await page.$eval('#panel', (p) => p.disabled));
  });
}

// The read-only mode: every value shown, in no editor, and nothing to reset.
async function readOnly(browser) {
  const app = await Application.start(program, ['--read-only']);
  try {
    app.send('set Mesh.ShowEdges true');
    const page = await browser.newPage();
    await page.goto(app.url);
    await page.waitForSelector('#rows .group');
    await page.click('#tree');
    await page.waitForSelector(row('Mesh.ShowEdges') + '.changed');
    await step('the read-only mode shows the values in no editor', async () => {
      const editors = await page.$$eval('#rows input, #rows select', (e) => e.length);
      assert.strictEqual(editors, 0);
      assert.strictEqual(await page.$eval(row('Mesh.ShowEdges') + ' .value', (v) => v.textContent), 'true');
      assert.ok(await page.$eval(row('Mesh.ShowEdges') + ' .reset', (b) => b.hidden));
      assert.ok(await page.$eval('#reset-shown', (b) => b.hidden));
    });
    await page.close();
  } finally {
    await app.kill();
    app.remove();
  }
}

async function main() {
  const app = await Application.start(program);
  const root = process.getuid && process.getuid() === 0;
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: path.join(app.dir, 'chromium'),
    args: root ? ['--no-sandbox'] : [],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1100, height: 520});
    // A script error or a refusal by the page's own security policy fails the test.
    page.on('pageerror', (error) => { console.log('page error: ' + error.message); process.exitCode = 1; });
    page.on('console', (message) => {
      // A refused request is logged too: the steps check those answers themselves.
      if (message.type() !== 'error' || message.text().startsWith('Failed to load resource')) return;
      console.log('page console: ' + message.text());
      process.exitCode = 1;
    });
    await run(app, page);
    await readOnly(browser);
  } finally {
    await browser.close();
    if (app.child.exitCode === null) await app.kill();
    app.remove();
  }
  console.log(`${passed} passed, ${process.exitCode ? 1 : 0} failed`);
}

main().catch((error) => {
  console.log(error.stack || String(error));
  console.log(`${passed} passed, 1 failed`);
  process.exit(1);
});
