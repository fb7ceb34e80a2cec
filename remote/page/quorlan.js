// The web panel: the debug variables as a list or a tree, filtered as the Dear ImGui panel
// filters them, with an editor per row. Rows are built once, when first shown, and only the
// rows that a change names are updated; the live updates come from one event stream.
'use strict';

const token = new URLSearchParams(location.search).get('token') || '';
const $ = (id) => document.getElementById(id);

const view = {
  items: [],            // in the list's order, by name
  byName: new Map(),
  groups: new Map(),    // group path -> its header row, built once
  readOnly: false,
  filter: '',
  tree: true,
  changedOnly: false,
  open: new Set(),
  matched: null,        // the items that pass the filter, kept until the filter or list changes
  shownGroups: [],      // the group headers rendered, with the items under them
  shown: [],
  rearranging: false,   // while rows are put in their new order
};

// --- Talking to the application -----------------------------------------------------------

async function callApi(method, path, body) {
  const init = {method, cache: 'no-store', headers: {'X-Quorlan-Token': token}};
  if (body !== undefined) {
    init.headers['Content-Type'] = 'application/json';
    init.body = JSON.stringify(body);
  }
  let response;
  try {
    response = await fetch(path, init);
  } catch (e) {
    return {ok: false, status: 0, error: 'The application did not answer'};
  }
  let data = null;
  try {
    data = await response.json();
  } catch (e) {
    data = null;
  }
  const error = data && data.error ? data.error : 'The application answered ' + response.status;
  return {ok: response.ok, status: response.status, data, error};
}

// One request in flight per row: a live change waiting is replaced by the next change, so a
// drag sends the latest value only, while the change that ends an edit is never dropped and
// always goes after the live ones.
class Sender {
  constructor(item) {
    this.item = item;
    this.queue = [];
    this.busy = false;
  }
  send(fields, save) {
    const last = this.queue[this.queue.length - 1];
    if (last && !last.save) this.queue.pop();
    this.queue.push({fields, save});
    this.pump();
  }
  async pump() {
    if (this.busy || this.queue.length === 0) return;
    this.busy = true;
    const {fields, save} = this.queue.shift();
    const body = Object.assign({name: this.item.entry.name, save}, fields);
    const answer = await callApi('POST', '/api/set', body);
    this.busy = false;
    // The edit is over once the change that ends it is answered and nothing else waits.
    const over = this.queue.length === 0 && (save || !answer.ok) && this.item.typing.size === 0;
    if (over) this.item.editor.editing = false;
    if (answer.ok && answer.data && answer.data.variable) {
      showMessage(this.item, '');
      applyEntry(answer.data.variable, over);
    } else {
      // Refused: the field goes back to the application's value.
      showMessage(this.item, answer.error);
      updateRow(this.item, over);
    }
    this.pump();
  }
}

async function resetNames(items) {
  if (items.length === 0) return;
  const answer = await callApi('POST', '/api/reset', {names: items.map((i) => i.entry.name), save: true});
  if (answer.ok && answer.data && answer.data.variables) {
    for (const entry of answer.data.variables) applyEntry(entry, true);
  } else {
    showMessage(items[0], answer.error);
  }
}

// --- Filtering, as Dear ImGui's ImGuiTextFilter does --------------------------------------

// Its comparison folds ASCII letters only.
function foldCase(text) {
  return text.replace(/[A-Z]/g, (c) => String.fromCharCode(c.charCodeAt(0) + 32));
}

// Comma-separated terms, blanks around each dropped; the first term that decides wins: an
// exclusion found excludes, an inclusion found includes, and with no inclusion term all that
// is not excluded passes.
function parseFilter(text) {
  const terms = [];
  for (let term of text.split(',')) {
    term = term.replace(/^[ \t]+|[ \t]+$/g, '');
    if (term === '') continue;
    const exclude = term[0] === '-';
    const word = foldCase(exclude ? term.slice(1) : term);
    if (exclude && word === '') continue;
    terms.push({exclude, word});
  }
  return terms;
}

function passes(terms, text) {
  if (terms.length === 0) return true;
  let includes = 0;
  for (const term of terms) {
    const found = text.includes(term.word);
    if (term.exclude && found) return false;
    if (!term.exclude && found) return true;
    if (!term.exclude) ++includes;
  }
  return includes === 0;
}

function matchedItems() {
  if (view.matched) return view.matched;
  const terms = parseFilter(view.filter);
  view.matched = view.items.filter((item) => passes(terms, item.search));
  return view.matched;
}

// --- What a row is ------------------------------------------------------------------------

function isChanged(item) {
  return !item.entry.isDefault;
}

function isEditable(item) {
  return !view.readOnly && !(item.entry.hint && item.entry.hint.readOnly);
}

function valueText(entry) {
  if (typeof entry.value === 'boolean') return entry.value ? 'true' : 'false';
  return entry.text !== undefined ? String(entry.text) : String(entry.value);
}

function tooltipOf(entry) {
  const lines = [];
  if (entry.tooltip) lines.push(entry.tooltip);
  if (entry.hasDefault) lines.push('Default: ' + (entry.defaultText !== undefined ? entry.defaultText : String(entry.default)));
  if (entry.file) lines.push(entry.file + ':' + entry.line);
  return lines.join('\n');
}

function typeLabel(type) {
  return type === 'string' ? 'text' : type;
}

function makeItem(entry) {
  return {entry, row: null, editor: null, sender: null, message: null,
          search: searchText(entry)};
}

// One text for the name and the tooltip, so that "-word" excludes a variable whose name or
// tooltip has it; the line break keeps a word from spanning the two.
function searchText(entry) {
  return foldCase(entry.name + '\n' + (entry.tooltip || ''));
}

function element(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

function buildRow(item) {
  const row = element('div', 'row');
  row.dataset.name = item.entry.name;
  item.nameCell = element('span', 'name');
  item.typeCell = element('span', 'type', typeLabel(item.entry.type));
  const value = element('span', 'value');
  item.sender = new Sender(item);
  item.typing = new Set();  // the fields typed in and not yet finished
  item.kind = rowKind(item.entry);
  item.editor = makeEditor(item);
  value.appendChild(item.editor.node);
  item.resetButton = element('button', 'reset', 'Reset');
  item.resetButton.type = 'button';
  item.resetButton.addEventListener('click', () => resetNames([item]));
  const resetCell = element('span', 'reset-cell');
  resetCell.appendChild(item.resetButton);
  item.message = element('div', 'message');
  item.message.hidden = true;
  row.append(item.nameCell, item.typeCell, value, resetCell, item.message);
  item.row = row;
  item.editor.show(item.entry);
  updateRow(item, false);
  return row;
}

// Marks the row and shows the entry in its editor, unless the user is in the middle of an edit
// there: that value is theirs until they finish it.
function updateRow(item, showValue) {
  if (!item.row) return;
  const changed = isChanged(item);
  item.row.classList.toggle('changed', changed);
  item.resetButton.hidden = !(changed && isEditable(item));
  item.nameCell.title = tooltipOf(item.entry);
  if (showValue && !item.editor.editing) item.editor.show(item.entry);
}

// A refusal stays beside its row until the next edit of it, or for a few seconds.
function showMessage(item, text) {
  if (!item.message) return;
  item.message.textContent = text;
  item.message.hidden = text === '';
  clearTimeout(item.messageTimer);
  if (text !== '') item.messageTimer = setTimeout(() => showMessage(item, ''), 6000);
}

// A new entry for one variable, from a change event or the answer to an edit.
function applyEntry(entry, showValue) {
  const item = view.byName.get(entry.name);
  if (!item) return;
  item.entry = entry;
  // A value that no longer reads as its hint says, or that reads so again, takes another editor;
  // not while it is being edited.
  if (item.row && !item.editor.editing && item.kind !== rowKind(entry)) {
    item.row.replaceWith(buildRow(item));
  } else {
    updateRow(item, showValue);
  }
  scheduleMarks();
}

// --- Editors ------------------------------------------------------------------------------
// Each is {node, editing, show(entry)}. `editing` holds from the first keystroke or press until
// the answer to the change that ends the edit, so that no update overwrites what the user does.

const kColor = /^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$/;

function readOnlyEditor() {
  const editor = {node: element('span', 'shown-value'), editing: false};
  editor.show = (entry) => { editor.node.textContent = valueText(entry); };
  return editor;
}

// A number typed: sent as one, so that the application keeps it within the hint's range; any
// other text as text, which the variable reads as its stored texts ("nan", "inf") or refuses.
function typedFields(entry, text) {
  const trimmed = text.trim();
  if (entry.type === 'int' && /^[+-]?\d+$/.test(trimmed)) return {value: Number(trimmed)};
  if (entry.type === 'double' && trimmed !== '' && Number.isFinite(Number(trimmed))) {
    return {value: Number(trimmed)};
  }
  if (entry.type === 'string') return {value: text};
  return {text: entry.type === 'other' ? text : trimmed};
}

// A field whose edit ends with Enter or when it loses the focus, and is undone by Escape. The
// row's editor, a slider's or a vector's where the field is part of one, is the one editing.
function finishedEdits(input, item, commit) {
  const finish = () => {
    if (item.typing.delete(input)) commit(input.value);
  };
  input.addEventListener('input', () => {
    item.typing.add(input);
    item.editor.editing = true;
  });
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') finish();
    if (event.key === 'Escape' && item.typing.has(input)) {
      item.typing.clear();
      endEdit(item);
    }
  });
  // Rows moved by a new rendering lose the focus for a moment: that ends no edit.
  input.addEventListener('blur', () => { if (!view.rearranging) finish(); });
}

// An edit that changed nothing ends here, unless another field of the row is being typed in,
// as the next number of a vector after Tab.
function endEdit(item) {
  if (item.typing.size > 0) return;
  item.editor.editing = false;
  item.editor.show(item.entry);
}

function textInput(className) {
  const input = element('input', className);
  input.type = 'text';
  input.spellcheck = false;
  input.autocomplete = 'off';
  return input;
}

function fieldEditor(item) {
  const input = textInput(item.entry.type === 'int' || item.entry.type === 'double' ? 'number' : 'text');
  const editor = {node: input, editing: false};
  editor.show = (entry) => { input.value = valueText(entry); };
  finishedEdits(input, item, (text) => {
    if (text === valueText(item.entry)) {
      endEdit(item);
      return;
    }
    item.sender.send(typedFields(item.entry, text), true);
  });
  return editor;
}

function checkboxEditor(item) {
  const box = element('input', 'check');
  box.type = 'checkbox';
  const editor = {node: box, editing: false};
  editor.show = (entry) => { box.checked = !!entry.value; };
  box.addEventListener('change', () => {
    editor.editing = true;
    item.sender.send({value: box.checked}, true);
  });
  return editor;
}

// A slider over the hint's range beside its number field: a drag changes the value live, and
// its release saves it once.
function sliderEditor(item) {
  const hint = item.entry.hint;
  const slider = element('input', 'slider');
  slider.type = 'range';
  slider.min = String(hint.range[0]);
  slider.max = String(hint.range[1]);
  slider.step = item.entry.type === 'int' ? '1' : 'any';
  const field = fieldEditor(item);
  const editor = {node: element('span', 'slider-editor'), editing: false};
  editor.node.append(slider, field.node);
  editor.show = (entry) => {
    field.show(entry);
    if (typeof entry.value === 'number') slider.value = String(entry.value);
  };
  // A press that moves nothing sends nothing, and ends the edit at its release.
  let moved = false;
  slider.addEventListener('pointerdown', () => {
    editor.editing = true;
    moved = false;
  });
  const release = () => { if (!moved) editor.editing = false; };
  slider.addEventListener('pointerup', release);
  slider.addEventListener('pointercancel', release);
  slider.addEventListener('input', () => {
    editor.editing = true;
    moved = true;
    field.node.value = slider.value;
    item.sender.send({value: Number(slider.value)}, false);
  });
  slider.addEventListener('change', () => item.sender.send({value: Number(slider.value)}, true));
  return editor;
}

function choiceEditor(item, labels, values) {
  const select = element('select', 'choice');
  labels.forEach((label, i) => select.appendChild(new Option(label, String(i))));
  const other = new Option('', 'other');
  other.hidden = true;
  select.appendChild(other);
  const editor = {node: select, editing: false};
  editor.show = (entry) => {
    const index = values.findIndex((v) => v === entry.value);
    other.hidden = index >= 0;
    other.textContent = valueText(entry);
    select.value = index >= 0 ? String(index) : 'other';
  };
  select.addEventListener('change', () => {
    if (select.value === 'other') return;
    editor.editing = true;
    item.sender.send({value: values[Number(select.value)]}, true);
  });
  return editor;
}

function hex2(n) {
  return (n < 16 ? '0' : '') + n.toString(16);
}

// A colour of an int 0xRRGGBB or a text "#rrggbb" or "#rrggbbaa": the picker has no alpha, so
// a text keeps its alpha digits and its letter case.
function colorEditor(item) {
  const picker = element('input', 'color');
  picker.type = 'color';
  const label = element('span', 'color-text');
  const editor = {node: element('span', 'color-editor'), editing: false};
  editor.node.append(picker, label);
  editor.show = (entry) => {
    label.textContent = entry.type === 'int' ? '0x' + hex2Int(entry.value) : valueText(entry);
    if (entry.type === 'int') picker.value = '#' + hex2Int(entry.value).toLowerCase();
    else if (kColor.test(entry.value)) picker.value = entry.value.slice(0, 7).toLowerCase();
  };
  picker.addEventListener('change', () => {
    editor.editing = true;
    const entry = item.entry;
    if (entry.type === 'int') {
      item.sender.send({value: parseInt(picker.value.slice(1), 16)}, true);
      return;
    }
    const upper = /[A-F]/.test(entry.value);
    const rgb = upper ? picker.value.toUpperCase() : picker.value;
    item.sender.send({value: rgb + String(entry.value).slice(7)}, true);
  });
  return editor;
}

function hex2Int(value) {
  const n = Number(value) >>> 0;
  return hex2((n >> 16) & 255) + hex2((n >> 8) & 255) + hex2(n & 255);
}

// `size` numbers separated by commas, white space around each allowed.
function readNumbers(text, size) {
  const parts = String(text).split(',');
  if (parts.length !== size) return null;
  const numbers = parts.map((p) => (p.trim() === '' ? NaN : Number(p.trim())));
  return numbers.every(Number.isFinite) ? numbers : null;
}

function vectorEditor(item) {
  const hint = item.entry.hint;
  const editor = {node: element('span', 'vector-editor'), editing: false};
  const fields = [];
  const commit = () => {
    const before = String(item.entry.value);
    const separator = before.includes(', ') ? ', ' : ',';
    const numbers = fields.map((f) => {
      let n = Number(f.value.trim());
      if (!Number.isFinite(n) || f.value.trim() === '') return null;
      if (hint.range) n = Math.min(hint.range[1], Math.max(hint.range[0], n));
      return n;
    });
    if (numbers.includes(null)) {
      showMessage(item, 'Each field takes a number');
      endEdit(item);
      return;
    }
    const text = numbers.map(String).join(separator);
    if (text === before) {
      endEdit(item);
      return;
    }
    item.sender.send({value: text}, true);
  };
  for (let i = 0; i < hint.vectorSize; ++i) {
    const input = textInput('number');
    finishedEdits(input, item, commit);
    fields.push(input);
    editor.node.appendChild(input);
  }
  editor.show = (entry) => {
    const numbers = readNumbers(entry.value, fields.length);
    fields.forEach((f, i) => { f.value = numbers ? String(numbers[i]) : ''; });
  };
  return editor;
}

// The editor's kind by type and hint; a value that does not read as its hint says gets its
// type's own.
function editorKind(entry) {
  const hint = entry.hint || {};
  if (view.readOnly || hint.readOnly) return 'shown';
  if (entry.type === 'bool') return 'check';
  if (entry.type === 'int' && hint.values && hint.choices) return 'int choice';
  if (entry.type === 'string' && hint.choices && !hint.values) return 'text choice';
  if (hint.color && entry.type === 'int' && entry.value >= 0 && entry.value <= 0xffffff) return 'color';
  if (hint.color && entry.type === 'string' && kColor.test(entry.value)) return 'color';
  if (hint.vectorSize > 0 && entry.type === 'string' && readNumbers(entry.value, hint.vectorSize)) {
    return 'vector';
  }
  if ((entry.type === 'int' || entry.type === 'double') && hint.range) return 'slider';
  return 'field';
}

// What a row was built for: a change of it builds the row anew.
function rowKind(entry) {
  return entry.type + ' ' + editorKind(entry) + ' ' + JSON.stringify(entry.hint || null);
}

function makeEditor(item) {
  const hint = item.entry.hint || {};
  switch (editorKind(item.entry)) {
    case 'shown': return readOnlyEditor(item);
    case 'check': return checkboxEditor(item);
    case 'int choice': return choiceEditor(item, hint.choices, hint.values);
    case 'text choice': return choiceEditor(item, hint.choices, hint.choices);
    case 'color': return colorEditor(item);
    case 'vector': return vectorEditor(item);
    case 'slider': return sliderEditor(item);
    default: return fieldEditor(item);
  }
}

// --- The list and the tree ---------------------------------------------------------------

// A new list: the rows of the variables that stay, of the same type and hint, are kept, with
// what is typed in them and the focus.
function applyList(list) {
  view.readOnly = !!list.readOnly;
  document.body.classList.toggle('read-only', view.readOnly);
  const before = view.byName;
  view.items = [];
  view.byName = new Map();
  for (const entry of list.variables) {
    let item = before.get(entry.name);
    if (item && (!item.row || item.kind === rowKind(entry))) {
      item.entry = entry;
      item.search = searchText(entry);
      updateRow(item, true);
    } else {
      item = makeItem(entry);
    }
    view.items.push(item);
    view.byName.set(entry.name, item);
  }
  view.matched = null;
  if (list.status) showStatus(list.status);
  render();
}

function groupRow(path, label) {
  let group = view.groups.get(path);
  if (group) return group;
  group = {path, row: element('div', 'group'), count: element('span', 'count')};
  const toggle = element('button', 'open');
  toggle.type = 'button';
  toggle.append(element('span', 'caret'), element('span', 'label', label), group.count);
  toggle.addEventListener('click', () => {
    if (view.open.has(path)) view.open.delete(path); else view.open.add(path);
    saveView();
    render();
  });
  group.reset = element('button', 'reset', 'Reset');
  group.reset.type = 'button';
  group.reset.addEventListener('click', () => resetNames(resettable(group.items)));
  const resetCell = element('span', 'reset-cell');
  resetCell.appendChild(group.reset);
  group.row.append(toggle, element('span'), element('span'), resetCell);
  group.row.dataset.group = path;
  view.groups.set(path, group);
  return group;
}

// The groups by the dotted parts of the names, each where its first member is.
function buildTree(items) {
  const root = {path: '', children: [], nodes: new Map(), items: []};
  for (const item of items) {
    const parts = item.entry.name.split('.');
    let node = root;
    for (let p = 0; p + 1 < parts.length; ++p) {
      const path = node.path === '' ? parts[p] : node.path + '.' + parts[p];
      let child = node.nodes.get(parts[p]);
      if (!child) {
        child = {path, label: parts[p], children: [], nodes: new Map(), items: []};
        node.nodes.set(parts[p], child);
        node.children.push(child);
      }
      child.items.push(item);
      node = child;
    }
    node.children.push(item);
  }
  return root;
}

function appendTree(node, depth, lines, groups) {
  for (const child of node.children) {
    if (child.entry) {
      if (!child.row) buildRow(child);
      child.nameCell.textContent = child.entry.name.slice(child.entry.name.lastIndexOf('.') + 1);
      child.row.style.setProperty('--depth', depth);
      lines.push(child.row);
      continue;
    }
    const group = groupRow(child.path, child.label);
    group.items = child.items;
    group.count.textContent = ' (' + child.items.length + ')';
    const open = view.open.has(child.path);
    group.row.classList.toggle('is-open', open);
    group.row.style.setProperty('--depth', depth);
    lines.push(group.row);
    groups.push(group);
    if (open) appendTree(child, depth + 1, lines, groups);
  }
}

function render() {
  const matched = matchedItems();
  view.shown = view.changedOnly ? matched.filter(isChanged) : matched;
  const lines = [];
  view.shownGroups = [];
  if (view.tree) {
    appendTree(buildTree(view.shown), 0, lines, view.shownGroups);
  } else {
    for (const item of view.shown) {
      if (!item.row) buildRow(item);
      item.nameCell.textContent = item.entry.name;
      item.row.style.setProperty('--depth', 0);
      lines.push(item.row);
    }
  }
  const focused = document.activeElement;
  const selection = focused && 'selectionStart' in focused ? [focused.selectionStart, focused.selectionEnd] : null;
  view.rearranging = true;
  $('rows').replaceChildren(...lines);
  if (focused && focused.isConnected && focused !== document.activeElement) {
    focused.focus();
    if (selection) {
      try { focused.setSelectionRange(selection[0], selection[1]); } catch (e) { /* not a text */ }
    }
  }
  view.rearranging = false;
  $('count').textContent = view.shown.length + ' of ' + view.items.length + ' shown';
  updateMarks();
}

function resettable(items) {
  return items.filter((item) => isChanged(item) && isEditable(item));
}

// The resets of the tool bar and of the groups show while they have something to reset. With
// "Changed only", a change can also add or remove rows.
let marksPending = false;
function scheduleMarks() {
  if (marksPending) return;
  marksPending = true;
  setTimeout(() => {
    marksPending = false;
    if (view.changedOnly) render(); else updateMarks();
  }, 16);
}

function updateMarks() {
  $('reset-shown').hidden = !view.shown.some((item) => isChanged(item) && isEditable(item));
  for (const group of view.shownGroups) {
    group.reset.hidden = !group.items.some((item) => isChanged(item) && isEditable(item));
  }
}

// --- The tool bar, kept across reloads of the page ----------------------------------------

function saveView() {
  try {
    localStorage.setItem('quorlan.view', JSON.stringify(
        {filter: view.filter, tree: view.tree, changedOnly: view.changedOnly, open: [...view.open]}));
  } catch (e) { /* storage refused: the view is not kept */ }
}

function loadView() {
  try {
    const kept = JSON.parse(localStorage.getItem('quorlan.view') || 'null');
    if (!kept) return;
    view.filter = String(kept.filter || '');
    view.tree = kept.tree !== false;
    view.changedOnly = !!kept.changedOnly;
    view.open = new Set(Array.isArray(kept.open) ? kept.open : []);
  } catch (e) { /* nothing kept */ }
}

function setUpToolbar() {
  loadView();
  const filter = $('filter');
  filter.value = view.filter;
  $('tree').checked = view.tree;
  $('changed-only').checked = view.changedOnly;
  let timer = 0;
  filter.addEventListener('input', () => {
    clearTimeout(timer);
    timer = setTimeout(() => {
      view.filter = filter.value;
      view.matched = null;
      saveView();
      render();
    }, 120);
  });
  $('tree').addEventListener('change', (e) => { view.tree = e.target.checked; saveView(); render(); });
  $('changed-only').addEventListener('change', (e) => {
    view.changedOnly = e.target.checked;
    saveView();
    render();
  });
  $('reset-shown').addEventListener('click', () => resetNames(resettable(view.shown)));
}

// --- Live updates --------------------------------------------------------------------------

function showStatus(status) {
  $('status').textContent = status.line || '';
  $('status').title = status.path || '';
}

function showBanner(text) {
  $('banner').textContent = text;
  $('banner').hidden = text === '';
}

// The stream says that the application lives; frames that stop growing say that it is there
// but not calling Poll. A stream that errs and is not back soon says that it has gone.
const live = {source: null, frame: -1, frameSeen: Date.now(), gone: false, lostAt: 0};

function sawFrame(frame) {
  if (typeof frame === 'number' && frame !== live.frame) {
    live.frame = frame;
    live.frameSeen = Date.now();
  }
}

function connect() {
  const source = new EventSource('/api/events?token=' + encodeURIComponent(token));
  live.source = source;
  const on = (name, handler) => source.addEventListener(name, (event) => {
    let data;
    try { data = JSON.parse(event.data); } catch (e) { return; }
    handler(data);
  });
  on('list', (list) => { sawFrame(list.frame); applyList(list); });
  on('changes', (changes) => {
    sawFrame(changes.frame);
    for (const entry of changes.variables) applyEntry(entry, true);
  });
  on('status', showStatus);
  on('frame', (frame) => sawFrame(frame.frame));
  source.addEventListener('open', () => {
    live.lostAt = 0;
    live.frameSeen = Date.now();
    setGone(false);
  });
  source.addEventListener('error', () => {
    if (!live.lostAt) live.lostAt = Date.now();
    // A stream that the server refused is not tried again by the browser: this page tries.
    if (source.readyState === EventSource.CLOSED) {
      setTimeout(() => { if (live.source === source) connect(); }, 1000);
    }
  });
}

function setGone(gone) {
  live.gone = gone;
  $('panel').disabled = gone;
  document.body.classList.toggle('gone', gone);
}

function watch() {
  const now = Date.now();
  if (live.lostAt && now - live.lostAt > 1500) {
    setGone(true);
    showBanner('The application has gone: the page can no longer change its values');
  } else if (!live.lostAt && now - live.frameSeen > 3000) {
    showBanner('The application is not answering: it may be paused or not calling Poll');
  } else if (!live.lostAt) {
    showBanner('');
  }
}

document.addEventListener('DOMContentLoaded', () => {
  setUpToolbar();
  connect();
  setInterval(watch, 250);
});
