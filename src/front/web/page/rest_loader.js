// The rest of the app, which the build split off the wasm (cmake/web_split.cmake):
// the first part holds what a fresh start runs; each of its calls into the
// rest goes through a slot of its table that holds a placeholder until the
// rest is in. The rest is fetched and compiled right after the first frame;
// a press before then is held, the page shows that it waits, and the press
// acts once the rest is in. A start on stored records (a later visit, the
// worker's files at hand) waits for the rest before it begins: it reads
// them with code of the rest. A placeholder called early all the same gets
// the rest at once, waiting for it, so no call fails.
(function () {
  var file = 'rollbook.more.wasm';
  var make = WebAssembly.instantiate;
  var first = null, rest = null, bytes = null, held = [], coming = null, first_in;
  var first_made = new Promise(function (ok) { first_in = ok; });
  window.rbRest = 'loading';

  function table() {
    for (var k in first) if (first[k] instanceof WebAssembly.Table) return first[k];
  }
  function link(module) {
    if (!rest) rest = new WebAssembly.Instance(module, { primary: first });
  }
  function fetch_now() {
    var x = new XMLHttpRequest();
    x.open('GET', file, false);
    x.overrideMimeType('text/plain; charset=x-user-defined');
    x.send();
    var s = x.responseText, b = new Uint8Array(s.length);
    for (var i = 0; i < s.length; ++i) b[i] = s.charCodeAt(i) & 255;
    return b;
  }
  function placeholder(slot) {
    return function () {
      if (!rest) link(new WebAssembly.Module(bytes || fetch_now()));
      return table().get(slot).apply(null, arguments);
    };
  }
  WebAssembly.instantiate = function (wasm, imports) {
    WebAssembly.instantiate = make;
    imports['placeholder'] = new Proxy({}, { get: function (_, slot) { return placeholder(+slot); } });
    return make(wasm, imports).then(function (r) {
      first = r.instance.exports;
      first_in();
      return r;
    });
  };

  // Presses wait for the rest. A press or a key waits where it has no
  // default action of its own to lose (the canvas's presses, the page's
  // keys); on a field or a button it goes on, and the click, change or form
  // it makes waits instead.
  var kinds = ['mousedown', 'touchstart', 'click', 'submit', 'change', 'keydown'];
  function goes_on(e) {
    var t = e.target, canvas = t && t.id === 'canvas';
    if (e.type === 'mousedown' || e.type === 'touchstart') return !canvas;
    return e.type === 'keydown' && !(canvas || t === document.body || t === document.documentElement);
  }
  function hold(e) {
    if (window.rbRest === 'in' || goes_on(e) || !e.isTrusted) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    held.push(e);
    document.documentElement.classList.add('rb-waiting');
    document.documentElement.setAttribute('aria-busy', 'true');
  }
  kinds.forEach(function (k) { window.addEventListener(k, hold, { capture: true, passive: false }); });
  function again(e) {
    var init = {};
    for (var k in e) if (typeof e[k] !== 'function') init[k] = e[k];
    if (e.touches) {
      init.touches = Array.from(e.touches);
      init.targetTouches = Array.from(e.targetTouches);
      init.changedTouches = Array.from(e.changedTouches);
    }
    init.bubbles = true;
    init.cancelable = true;
    e.target.dispatchEvent(new e.constructor(e.type, init));
  }
  function in_now() {
    window.rbRest = 'in';
    document.documentElement.classList.remove('rb-waiting');
    document.documentElement.removeAttribute('aria-busy');
    var presses = held;
    held = [];
    presses.forEach(again);
  }

  // The page's own scripts that come with the rest (page.more.js, where the
  // build made one): run once they are here.
  function page_scripts() {
    return new Promise(function (ok) {
      var s = document.createElement('script');
      s.src = 'page.more.js';
      s.onload = s.onerror = ok;
      document.body.appendChild(s);
    });
  }
  // Fetched, compiled and linked once, after the first part is made.
  function get_rest() {
    if (!coming) {
      var wasm = fetch(file).then(function (r) { return r.arrayBuffer(); }).then(function (b) {
        bytes = new Uint8Array(b);
        return Promise.all([WebAssembly.compile(bytes), first_made]);
      }).then(function (m) { link(m[0]); }, function () {
        // Not fetched (offline before the worker kept it): what calls for
        // it fetches it then.
      });
      coming = Promise.all([wasm, page_scripts()]);
    }
    return coming;
  }
  // The app's word after its first frame: the page's parts come once the
  // rest is in, and the held presses after them, on the page as it stands.
  window.rbFirstFrameShown = function () {
    return { then: function (parts) { get_rest().then(function () { parts(); in_now(); }); } };
  };
  var read = window.rbStoreRead;
  if (read) {
    window.rbStoreRead = read.then(function () {
      var s = window.rbStore, any = false;
      for (var i = 0; i < 3; ++i) any = any || !!s.bytes(i);
      try { any = any || localStorage.getItem('Save.sav') !== null; } catch (e) {}
      if (any) return get_rest();
    });
  }
})();
