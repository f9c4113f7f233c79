// The page of `umbrane serve`: every control calls the server's HTTP
// interface and draws the device's picture again afterwards.
'use strict';

const $ = (id) => document.getElementById(id);
const view = { scene: 'lock-screen', page: 'root', trail: [] };

// Work in flight and work done, for people and for tests that wait on them.
let pending = 0;
let done = 0;
function track(promise) {
  pending += 1;
  document.body.dataset.pending = pending;
  return promise.catch((error) => {
    $('settings-error').textContent = error.message;
  }).finally(() => {
    pending -= 1;
    done += 1;
    document.body.dataset.pending = pending;
    document.body.dataset.done = done;
  });
}

async function call(method, path, body) {
  const options = { method };
  if (body !== undefined) {
    options.headers = { 'Content-Type': 'application/json' };
    options.body = JSON.stringify(body);
  }
  const response = await fetch(path, options);
  const type = response.headers.get('Content-Type') || '';
  if (!response.ok) {
    const error = type.startsWith('application/json') ? (await response.json()).error : response.statusText;
    throw new Error(error);
  }
  return type.startsWith('application/json') ? response.json() : response.blob();
}

function element(tag, properties = {}, children = []) {
  const e = Object.assign(document.createElement(tag), properties);
  for (const child of children) e.append(child);
  return e;
}

async function showPicture() {
  const blob = await call('GET', `/scene/${encodeURIComponent(view.scene)}.png`);
  const img = $('screen');
  const old = img.src;
  await new Promise((resolve, reject) => {
    img.onload = resolve;
    img.onerror = () => reject(new Error('the picture cannot be shown'));
    img.src = URL.createObjectURL(blob);
  });
  if (old.startsWith('blob:')) URL.revokeObjectURL(old);
  $('boxes').replaceChildren();
  if ($('contrast').checked) await showContrast();
}

// The contrast report laid over the picture: a box on each text of the mode
// shown that misses the rule.
async function showContrast() {
  const note = $('contrast-note');
  note.textContent = '';
  let state, report;
  try {
    [state, report] = await Promise.all([call('GET', '/state'), call('GET', `/contrast/${encodeURIComponent(view.scene)}.json`)]);
  } catch (error) {
    note.textContent = error.message;
    return;
  }
  const mode = state.dark ? 'dark' : 'light';
  const scale = $('screen').clientWidth / state.screen.width;
  const misses = report.filter((entry) => entry.mode === mode && !entry.meetsRule);
  $('boxes').replaceChildren(...misses.map((entry) => {
    const box = element('div', { title: `"${entry.string}": ${entry.ratio.toFixed(2)}:1, the rule asks ${entry.required.toFixed(2)}:1` });
    Object.assign(box.style, {
      left: `${entry.box.x * scale}px`,
      top: `${entry.box.y * scale}px`,
      width: `${entry.box.width * scale}px`,
      height: `${entry.box.height * scale}px`,
    });
    return box;
  }));
  note.textContent = misses.length ? `${misses.length} texts miss the rule in ${mode} mode` : `Every text meets the rule in ${mode} mode`;
}

async function showState() {
  const state = await call('GET', '/state');
  $('dark-module').checked = state.dark;
  $('caption').textContent = `${state.dark ? 'Dark' : 'Light'} mode, blur profile "${state.blurProfile}", app profile "${state.appProfile}"`;
  return state;
}

async function showScenes() {
  const scenes = await call('GET', '/scenes');
  const list = $('scenes');
  list.replaceChildren(...scenes.map((scene) => {
    const button = element('button', { type: 'button', textContent: scene.title, title: scene.name });
    button.dataset.scene = scene.name;
    button.setAttribute('aria-pressed', String(scene.name === view.scene));
    button.onclick = () => track((async () => {
      view.scene = scene.name;
      for (const b of list.querySelectorAll('button')) b.setAttribute('aria-pressed', String(b === button));
      await showPicture();
    })());
    return element('li', {}, [button]);
  }));
}

// The names a profile selection page lists, in its order.
async function profileNames(page) {
  const listing = await call('GET', `/settings/${page}`);
  return listing.blocks.flatMap((block) => (block.rows || []).map((row) => row.label));
}

async function showProfiles(state) {
  for (const [id, page, current] of [['blur-profile', 'blur-profiles', state.blurProfile], ['app-profile', 'app-profiles', state.appProfile]]) {
    const names = await profileNames(page);
    const select = $(id);
    select.replaceChildren(...names.map((name) => element('option', { value: name, textContent: name, selected: name === current })));
    select.onchange = () => track(gesture(page, { label: select.value, gesture: 'tap' }));
  }
}

// After any change: what the device shows now.
async function refresh() {
  const state = await showState();
  await showProfiles(state);
  await showPicture();
}

async function gesture(page, body) {
  $('settings-error').textContent = '';
  try {
    const result = await call('POST', `/settings/${page}`, body);
    if (page === view.page || result.page === view.page) showPage(result);
  } catch (error) {
    $('settings-error').textContent = error.message;
  }
  await refresh();
}

function rowControl(page, row) {
  const act = (body) => () => track(gesture(page, { label: row.label, ...body }));
  switch (row.kind) {
    case 'switch': {
      const box = element('input', { type: 'checkbox', checked: row.value === 'on' });
      box.setAttribute('role', 'switch');
      box.onchange = act({ gesture: 'toggle' });
      return box;
    }
    case 'slider': {
      const range = element('input', { type: 'range', min: row.minimum, max: row.maximum, step: 'any', value: row.value, title: row.value });
      range.onchange = () => track(gesture(page, { label: row.label, gesture: 'slide', value: Number(range.value) }));
      return range;
    }
    case 'colour': {
      const colour = element('input', { type: 'color', value: (row.value || '#000000').toLowerCase() });
      colour.onchange = () => track(gesture(page, { label: row.label, gesture: 'color', value: colour.value }));
      return colour;
    }
    default:
      if (row.page) return element('button', { type: 'button', textContent: 'Open ›', onclick: () => track(openPage(row.page, true)) });
      if (row.dialog) return element('button', { type: 'button', textContent: 'Open…', onclick: () => track(openDialog(page, row.label)) });
      return element('button', { type: 'button', textContent: 'Tap', onclick: act({ gesture: 'tap' }) });
  }
}

function showPage(listing) {
  view.page = listing.page;
  $('settings-path').textContent = `— ${listing.page}`;
  const parts = [];
  if (view.trail.length) {
    parts.push(element('button', { type: 'button', textContent: '‹ Back', onclick: () => track(openPage(view.trail.pop(), false)) }));
  }
  for (const block of listing.blocks) {
    if (block.header !== undefined) {
      parts.push(element('h3', { textContent: block.header, title: block.subtitle || '' }));
      continue;
    }
    for (const row of block.rows) {
      const label = element('span', { textContent: row.label });
      if (row.subtitle) label.append(element('span', { className: 'default', textContent: ` — ${row.subtitle}` }));
      if (row.default) label.append(element('span', { className: 'default', textContent: ' (default)' }));
      const line = element('div', { className: 'row' }, [label, rowControl(listing.page, row)]);
      line.dataset.label = row.label;
      parts.push(line);
    }
  }
  $('settings-page').replaceChildren(...parts);
}

async function openPage(page, forward) {
  if (forward) view.trail.push(view.page);
  $('settings-error').textContent = '';
  showPage(await call('GET', `/settings/${page}`));
}

// A row whose tap opens a dialog: the dialog as the page shows it, answered
// by typing into its field and pressing one of its buttons.
async function openDialog(page, label) {
  const result = await call('POST', `/settings/${page}`, { label, gesture: 'tap' });
  const dialog = result.dialog;
  if (!dialog) return showPage(result);
  const field = element('input', { type: 'text', value: (dialog.fields || [])[0] || '' });
  const buttons = (dialog.buttons || []).map((title) => element('button', {
    type: 'button',
    textContent: title,
    onclick: () => track(gesture(page, { label, gesture: 'tap', type: field.value, press: title })),
  }));
  const box = element('div', { className: 'dialog' }, [
    element('strong', { textContent: dialog.title }),
    element('p', { className: 'note', textContent: dialog.message || '' }),
    ...(dialog.fields && dialog.fields.length ? [field] : []),
    ...buttons,
  ]);
  $('settings-page').append(box);
}

async function toggle(via) {
  const result = await call('POST', `/toggle?via=${via}`);
  $('dark-how').textContent = result.how;
  await refresh();
  await openPage(view.page, false);
}

window.addEventListener('DOMContentLoaded', () => {
  $('dark-module').onchange = () => track(toggle('module'));
  $('dark-switch').onclick = () => track(toggle('switch'));
  $('contrast').onchange = () => track($('contrast').checked ? showContrast() : Promise.resolve($('boxes').replaceChildren()));
  track((async () => {
    await showScenes();
    await openPage('root', false);
    await refresh();
  })());
});
