// The web handheld: the handheld's product input, its result list as cards,
// and its parameters and input defaults kept per browser. Every check and
// message comes from the server, which checks as the handheld does.
'use strict';

const STORAGE_KEY = 'vantrel.handheld.v1';
// The handheld's result columns, by position in its column order.
const Column = { material: 0, productCode: 1, lengths: 2, method: 4, cutLength: 5,
                 remnantSize: 6, cutCount: 9, remnantMass: 11 };
const CARD_LINES = [Column.method, Column.lengths, Column.cutLength, Column.remnantSize,
                    Column.cutCount, Column.remnantMass];

const state = { device: null, saved: { params: null, defaults: null } };

function $(id) { return document.getElementById(id); }

function element(tag, props, children) {
  const node = document.createElement(tag);
  Object.assign(node, props || {});
  for (const child of children || []) node.append(child);
  return node;
}

async function api(path, options) {
  const response = await fetch(path, Object.assign({ credentials: 'same-origin' }, options));
  if (response.status === 401) {
    const notice = $('pairing');
    notice.textContent = 'このブラウザはペアリングされていません。サーバーが表示したペアリング用のアドレスを開いてください。';
    notice.hidden = false;
    throw new Error('not paired');
  }
  return response.json();
}

function loadSaved() {
  try {
    const saved = JSON.parse(localStorage.getItem(STORAGE_KEY) || '{}');
    state.saved.params = saved.params || null;
    state.saved.defaults = saved.defaults || null;
  } catch (e) {
    state.saved = { params: null, defaults: null };
  }
}

function store() {
  localStorage.setItem(STORAGE_KEY, JSON.stringify(state.saved));
}

// The parameter texts as the list shows them: the browser's own, else the device's.
function paramTexts() {
  const texts = {};
  for (const param of state.device.params) texts[param.name] = param.text.trim();
  return Object.assign(texts, state.saved.params || {});
}

function inputDefaults() {
  const device = state.device.inputDefaults;
  return Object.assign({ allowance: device.allowanceText, rotation: String(device.rotation),
                         division: String(device.division) }, state.saved.defaults || {});
}

function setChoice(name, value) {
  for (const radio of document.getElementsByName(name)) radio.checked = radio.value === value;
}

function choiceOf(name) {
  const checked = document.querySelector(`input[name="${name}"]:checked`);
  return checked ? checked.value : '0';
}

// "クリア": the grade and the numbers empty, the allowance and the choices of the defaults.
function clearInput() {
  const defaults = inputDefaults();
  $('grade').value = '';
  for (const id of ['thickness', 'width', 'length', 'quantity']) $(id).value = '';
  $('allowance').value = defaults.allowance;
  setChoice('rotation', defaults.rotation);
  setChoice('division', defaults.division);
}

function showMessages(texts) {
  const box = $('messages');
  box.replaceChildren(...texts.map((text) => element('p', { textContent: text })));
}

function showRows(answer) {
  const list = $('results');
  list.replaceChildren();
  const cells = answer.cells || [];
  $('no-rows').hidden = cells.length > 0;
  cells.forEach((row, index) => {
    const details = element('div', { className: 'details', id: `row-${index}`, hidden: true }, [
      element('dl', {}, answer.columns.flatMap((title, column) => [
        element('dt', { textContent: title }),
        element('dd', { textContent: row[column] }),
      ])),
      // The row's cut picture goes here once the server draws one.
      element('figure', { className: 'cut-picture' }),
    ]);
    const lines = CARD_LINES.map((column) => {
      const line = element('span', { className: 'line' }, [
        element('span', { className: 'label', textContent: `${answer.columns[column]} ` }),
        element('span', { className: 'value', textContent: row[column] }),
      ]);
      line.dataset.column = column;
      return line;
    });
    const title = element('span', { className: 'title' }, [
      element('span', { className: 'code', textContent: row[Column.productCode] }), ' ',
      element('span', { className: 'material', textContent: row[Column.material] }),
    ]);
    const card = element('button', { type: 'button', className: 'card' }, [title, ...lines]);
    card.setAttribute('aria-expanded', 'false');
    card.setAttribute('aria-controls', details.id);
    card.addEventListener('click', () => {
      details.hidden = !details.hidden;
      card.setAttribute('aria-expanded', String(!details.hidden));
    });
    list.append(element('li', {}, [card, details]));
  });
}

async function allocate(event) {
  event.preventDefault();
  const body = {
    grade: $('grade').value,
    thickness: $('thickness').value,
    width: $('width').value,
    length: $('length').value,
    allowance: $('allowance').value,
    quantity: $('quantity').value,
    rotation: choiceOf('rotation'),
    division: choiceOf('division'),
    params: paramTexts(),
  };
  const answer = await api('/api/v1/allocate', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  if (answer.error) {
    showMessages([answer.error]);
    return;
  }
  const refusals = answer.refusals || [];
  showMessages(refusals.map((r) => r.message).concat((answer.messages || []).map((m) => m.text)));
  if (refusals.length > 0) {
    // As on the handheld, a field that did not convert takes the focus, selected.
    const field = refusals[0].field && $(refusals[0].field);
    if (field) {
      field.focus();
      if (field.select) field.select();
    }
    return;
  }
  showRows(answer);
}

// A scanned or typed product code: the records of that code and their grade,
// to check the bar on the rack. A scanner types the code and Enter.
async function lookUp(event) {
  event.preventDefault();
  const code = $('product-code').value.trim();
  const list = $('found');
  if (!code) {
    list.replaceChildren();
    return;
  }
  const answer = await api('/api/v1/products?code=' + encodeURIComponent(code));
  const records = answer.records || [];
  if (records.length === 0) {
    list.replaceChildren(element('li', { className: 'none', textContent: `${code}: 該当する材料がありません` }));
    return;
  }
  list.replaceChildren(...records.map((record) => {
    const item = element('li', {}, [
      element('span', { className: 'code', textContent: record.productCode }), ' ',
      element('span', { className: 'grade', textContent: record.grade }), ' ',
      element('span', { className: 'size',
                        textContent: `${record.thickness.toFixed(1)}x${record.width.toFixed(1)}` }),
    ]);
    return item;
  }));
}

function fillParams() {
  const texts = paramTexts();
  const rows = state.device.params.map((param) => {
    const input = element('input', { value: texts[param.name], inputMode: 'decimal',
                                     autocomplete: 'off', maxLength: 7 });
    input.setAttribute('aria-label', param.label);
    input.dataset.name = param.name;
    input.addEventListener('change', () => {
      state.saved.params = Object.assign(state.saved.params || {}, { [param.name]: input.value });
      store();
    });
    return element('tr', {}, [
      element('th', { scope: 'row', textContent: param.label }),
      element('td', {}, [input]),
      element('td', { textContent: param.unit }),
    ]);
  });
  $('params').replaceChildren(...rows);
}

function fillDefaults() {
  const defaults = inputDefaults();
  $('default-allowance').value = defaults.allowance;
  setChoice('default-rotation', defaults.rotation);
  setChoice('default-division', defaults.division);
}

function saveDefaults() {
  state.saved.defaults = { allowance: $('default-allowance').value,
                           rotation: choiceOf('default-rotation'),
                           division: choiceOf('default-division') };
  store();
}

async function start() {
  loadSaved();
  state.device = await api('/api/v1/device');
  const grades = await api('/api/v1/grades');
  const select = $('grade');
  for (const grade of grades.grades || []) {
    select.append(element('option', { value: grade, textContent: grade }));
  }
  fillParams();
  fillDefaults();
  clearInput();
  $('product').addEventListener('submit', allocate);
  $('lookup').addEventListener('submit', lookUp);
  $('clear').addEventListener('click', clearInput);
  $('default-allowance').addEventListener('change', saveDefaults);
  for (const name of ['default-rotation', 'default-division']) {
    for (const radio of document.getElementsByName(name)) radio.addEventListener('change', saveDefaults);
  }
  // "元に戻す": back to the device's stored values.
  $('params-reset').addEventListener('click', () => {
    state.saved.params = null;
    store();
    fillParams();
  });
  $('defaults-reset').addEventListener('click', () => {
    state.saved.defaults = null;
    store();
    fillDefaults();
  });
  document.body.dataset.ready = 'true';
}

document.addEventListener('DOMContentLoaded', () => { start().catch(() => {}); });
