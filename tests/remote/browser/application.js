// browser_app as a child process, in a settings directory of its own: its URL, its values and
// how many times it wrote the stored-value file, asked for through its standard input.
'use strict';

const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const readline = require('readline');

class Application {
  static async start(program, args = []) {
    const app = new Application();
    app.dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorlan-browser-'));
    const env = Object.assign({}, process.env, {NOXUserSettingPath: app.dir, NOXDevelopmentStage: '1'});
    app.child = spawn(program, args, {env, stdio: ['pipe', 'pipe', 'inherit']});
    app.exited = new Promise((resolve) => app.child.on('exit', resolve));
    app.lines = [];
    app.waiting = null;
    readline.createInterface({input: app.child.stdout}).on('line', (line) => {
      app.lines.push(line);
      if (app.waiting) app.waiting();
    });
    app.url = await app.nextLine(5000);
    if (!/^http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9a-f]{64}$/.test(app.url)) {
      throw new Error('browser_app printed no URL: ' + app.url);
    }
    return app;
  }

  nextLine(timeoutMs) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('browser_app said nothing')), timeoutMs);
      const take = () => {
        if (this.lines.length === 0) return;
        clearTimeout(timer);
        this.waiting = null;
        resolve(this.lines.shift());
      };
      this.waiting = take;
      take();
    });
  }

  send(line) {
    this.child.stdin.write(line + '\n');
  }

  // {values: {NAME: TEXT}, writes: N}
  async dump() {
    this.send('dump');
    const values = {};
    for (;;) {
      const line = await this.nextLine(2000);
      if (line === 'end') break;
      const value = /^value (\S+) ?(.*)$/.exec(line);
      if (value) values[value[1]] = value[2];
      const writes = /^writes (\d+)$/.exec(line);
      if (writes) this.writes = Number(writes[1]);
    }
    return {values, writes: this.writes};
  }

  // Asks until `test(dump)` holds, for up to `timeoutMs`; the last dump either way.
  async until(test, timeoutMs = 2000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const dump = await this.dump();
      if (test(dump) || Date.now() > end) return dump;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async kill() {
    this.child.kill('SIGKILL');
    await this.exited;
  }

  remove() {
    fs.rmSync(this.dir, {recursive: true, force: true});
  }
}

module.exports = {Application};
