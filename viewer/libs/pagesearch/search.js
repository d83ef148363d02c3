// Page-side search of the viewer, run in the viewer's own script world (the
// page's scripts cannot see it). A search walks the page's text and marks the
// hits in time slices, one slice per call, so that the page draws frames and
// the window gets its turn between calls:
//   __vask.begin(text)     starts a search of the body for the text;
//                          returns 1, or -1 without a body.
//   __vask.step()          walks on and finds hits, and wraps the next ones
//                          in the mark span, in document order. Returns
//                          [hits to count, whether the search is over, hits
//                          marked]: while it runs, the hits to count are the
//                          marked ones and the next one found, not marked
//                          yet; once it is over, all of them.
//   __vask.unmarkFrom(i)   takes the marks of hit i and later ones away (a
//                          stop request that came while the caller counted
//                          hits already marked); the search is over.
// Letter case is ignored, straight and curly quotes (single and double) are
// one letter, and so are the blank and the non-breaking space.
// Hits are found in the text as the page shows it, one block at a time: a
// block (an element that is not laid out inline, a line break) ends the text
// a hit can lie in, white-space runs count as one blank outside preformatted
// text, and text that is not shown (display: none, visibility other than
// visible) is no part of it. SVG and MathML are left alone: a span inside
// them would not be drawn.
(function () {
  if (window.__vask) return;
  const MARK_STYLE = 'color:white; background-color: red;';
  const SKIP = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'TEMPLATE', 'TEXTAREA', 'SELECT', 'OPTION', 'HEAD', 'TITLE']);
  const HTML_NS = 'http://www.w3.org/1999/xhtml';
  // A call's time, the layout of its marks included: a frame.
  const SLICE_MS = 16;
  // Hits found ahead of the marks at most; finding waits for marking.
  const AHEAD_MAX = 512;
  // How often the walk looks at the clock.
  const CLOCK_EVERY = 32;
  // Marks laid out together at most, and the least cost of one assumed.
  const CHUNK_MAX = 256;
  const MS_PER_MARK_MIN = 0.02;
  let st = null;

  // Curly quotes, single and double (as a groomer writes them: U+2018,
  // U+2019, U+201C, U+201D; also the low and reversed forms), count as the
  // straight ones.
  const CURLY_QUOTE = /[\u2018-\u201f]/g;
  const straight = (q) => (q.charCodeAt(0) <= 0x201b ? "'" : '"');
  // A text as it is compared: lower case and straight quotes, each character
  // for one (so offsets in it are offsets in the text).
  function fold(s) {
    let l = s.toLowerCase();
    if (l.length !== s.length) {
      l = '';
      for (const c of s) {
        const lc = c.toLowerCase();
        l += lc.length === c.length ? lc : c;
      }
    }
    return l.replace(CURLY_QUOTE, straight);
  }
  const SPACE_RUN = / {2,}/g;
  const CONTROL_SPACE = /[\t\n\r\f]/g;

  // What the search needs of an element's style, read once per search.
  function describe(el) {
    const cs = getComputedStyle(el);
    const display = cs.display;
    const ws = cs.whiteSpace;
    return {
      hidden: display === 'none',
      inline: display === 'inline' || display === 'contents',
      shown: cs.visibility === 'visible',
      keepsSpace: ws === 'pre' || ws === 'pre-wrap' || ws === 'break-spaces',
    };
  }

  function newRun() {
    return {nodes: [], starts: [], ends: [], length: 0, block: null, cursor: 0};
  }

  // The element whose box holds a text node's line: the nearest ancestor
  // that is not laid out inline.
  function blockOf(el) {
    for (;;) {
      const info = st.info.get(el);
      if (!info || !info.inline || el === st.root) return el;
      el = el.parentNode;
    }
  }

  // The run's text as shown, searched. Offsets in the folded text map back to
  // the run's raw text piece by piece: folded offset f lies in the last piece
  // j with segF[j] <= f, at raw offset segR[j] + (f - segF[j]).
  function searchRun(run) {
    const needle = st.needle;
    if (run.length < needle.length) return;
    if (!st.needleHasBlank) {
      // Without a blank in the text white space cannot take part in a hit:
      // the raw text is searched as it stands.
      let raw = '';
      for (const n of run.nodes) raw += n.data;
      const text = fold(raw);
      for (let i = text.indexOf(needle); i >= 0; i = text.indexOf(needle, i + needle.length))
        st.hits.push({run, rs: i, re: i + needle.length});
      return;
    }
    const parts = [], segF = [], segR = [];
    let len = 0, lastSpace = true;
    for (let k = 0; k < run.nodes.length; k++) {
      const n = run.nodes[k];
      const base = run.starts[k];
      const data = fold(n.data).replace(CONTROL_SPACE, ' ');
      if (st.info.get(n.parentNode).keepsSpace) {
        segF.push(len);
        segR.push(base);
        parts.push(data);
        len += data.length;
        lastSpace = false;
        continue;
      }
      let from = 0;
      if (lastSpace) while (from < data.length && data.charCodeAt(from) === 32) from++;
      segF.push(len);
      segR.push(base + from);
      SPACE_RUN.lastIndex = from;
      for (let m = SPACE_RUN.exec(data); m; m = SPACE_RUN.exec(data)) {
        parts.push(data.substring(from, m.index + 1));
        len += m.index + 1 - from;
        from = m.index + m[0].length;
        segF.push(len);
        segR.push(base + from);
      }
      if (from < data.length) {
        parts.push(data.substring(from));
        len += data.length - from;
        lastSpace = data.charCodeAt(data.length - 1) === 32;
      } else {
        lastSpace = true;
      }
    }
    const text = parts.join('').replace(/\u00a0/g, ' ');
    const rawAt = (f) => {
      let lo = 0, hi = segF.length - 1;
      while (lo < hi) {
        const mid = (lo + hi + 1) >> 1;
        if (segF[mid] <= f) lo = mid;
        else hi = mid - 1;
      }
      return segR[lo] + (f - segF[lo]);
    };
    for (let i = text.indexOf(needle); i >= 0; i = text.indexOf(needle, i + needle.length))
      st.hits.push({run, rs: rawAt(i), re: rawAt(i + needle.length - 1) + 1});
  }

  function endRun() {
    if (st.run.nodes.length) searchRun(st.run);
    st.run = newRun();
  }

  function addText(n) {
    const parent = n.parentNode;
    const info = st.info.get(parent);
    if (!info || !info.shown) {
      endRun();
      return;
    }
    const block = blockOf(parent);
    let run = st.run;
    if (run.block !== block) {
      endRun();
      run = st.run;
      run.block = block;
    }
    if (!n.data.length) return;
    run.nodes.push(n);
    run.starts.push(run.length);
    run.length += n.data.length;
    run.ends.push(run.length);
  }

  // Walks on until the page ends, the clock says stop, or `ahead` hits wait
  // to be marked.
  function walk(deadline, ahead) {
    const w = st.walker;
    for (let i = 1; ; i++) {
      const n = w.nextNode();
      if (!n) {
        endRun();
        st.walked = true;
        st.info = null;
        return;
      }
      if (n.nodeType === Node.TEXT_NODE) addText(n);
      else endRun();  // the walker shows elements only where a block starts or a line breaks
      if (st.hits.length - st.marked >= ahead || (i % CLOCK_EVERY === 0 && performance.now() > deadline)) return;
    }
  }

  // The view follows the marks ten times a second: each wrap asks for its
  // span to be scrolled to the top, and the next scroll, at a frame, goes to
  // the latest one. Scrolling at every hit would force a layout of the page
  // and a rendered frame per hit.
  const SCROLL_EVERY_MS = 100;
  let scrollTarget = null, lastScroll = -Infinity;
  function scrollNow() {
    const el = scrollTarget;
    scrollTarget = null;
    lastScroll = performance.now();
    if (el && el.isConnected) el.scrollIntoView(true);
  }
  function scrollSoon(el) {
    if (scrollTarget === null) {
      const wait = lastScroll + SCROLL_EVERY_MS - performance.now();
      if (wait > 0) setTimeout(() => requestAnimationFrame(scrollNow), wait);
      else requestAnimationFrame(scrollNow);
    }
    scrollTarget = el;
  }

  // The index of the run entry that holds raw offset r, moving forward only.
  function entryAt(run, r) {
    while (run.cursor < run.nodes.length - 1 && run.ends[run.cursor] <= r) run.cursor++;
    return run.cursor;
  }

  function markSpan() {
    const span = document.createElement('span');
    span.setAttribute('style', MARK_STYLE);
    return span;
  }

  // Wraps hits of one run, in order, in mark spans and answers the spans.
  // Every text node the hits lie in is changed once, whatever the number of
  // its hits: it is replaced by its pieces (the text before, in and after
  // each hit; a hit within the node in its span), built apart from the page.
  // Blink copies a node's text at each split and lays its paragraph out
  // anew after each change, so one split per hit made a block's marking
  // quadratic in its hits. The node's last piece outside the hits becomes
  // the run's entry for the hits still to come.
  function markRunHits(run, hits) {
    const cuts = new Map();  // run entry: the stretches of hits in it, in order
    for (const hit of hits) {
      const k = entryAt(run, hit.rs);
      let j = k;
      while (j < run.nodes.length - 1 && run.ends[j] < hit.re) j++;
      hit.across = j > k;
      for (let e = k; e <= j; e++) {
        let list = cuts.get(e);
        if (!list) cuts.set(e, (list = []));
        list.push({from: Math.max(hit.rs, run.starts[e]), to: Math.min(hit.re, run.ends[e]), hit, first: e === k, last: e === j});
      }
    }
    for (const [e, list] of cuts) {
      const node = run.nodes[e], base = run.starts[e], data = node.data;
      // A node the page's own scripts took away meanwhile keeps its hits unmarked.
      if (!node.parentNode) continue;
      const pieces = document.createDocumentFragment();
      let at = base, piece = null;
      for (const c of list) {
        if (c.from > at) pieces.appendChild(document.createTextNode(data.substring(at - base, c.from - base)));
        piece = document.createTextNode(data.substring(c.from - base, c.to - base));
        if (c.hit.across) {
          pieces.appendChild(piece);
          if (c.first) c.hit.firstPiece = piece;
          if (c.last) c.hit.lastPiece = piece;
        } else {
          c.hit.span = markSpan();
          c.hit.span.appendChild(piece);
          pieces.appendChild(c.hit.span);
        }
        at = c.to;
      }
      if (at < base + data.length) {
        piece = document.createTextNode(data.substring(at - base));
        pieces.appendChild(piece);
        run.starts[e] = at;
      } else {
        // Nothing of the node is left to search; no later hit comes here.
        run.starts[e] = at - piece.data.length;
      }
      run.nodes[e] = piece;
      node.parentNode.replaceChild(pieces, node);
    }
    // A hit across nodes is now a row of whole text nodes; moving it into
    // the span splits any element it crosses (a bold part stays bold inside
    // the mark). One range serves the whole search: Blink updates every
    // live range at each change of the page.
    const range = st.range;
    for (const hit of hits) {
      if (!hit.across || !hit.firstPiece || !hit.lastPiece) continue;
      range.setStartBefore(hit.firstPiece);
      range.setEndAfter(hit.lastPiece);
      hit.span = markSpan();
      hit.span.appendChild(range.extractContents());
      range.insertNode(hit.span);
    }
    return hits.map((hit) => hit.span).filter((span) => span);
  }

  // Marks the next hits as one chunk and lays them out at once (reading the
  // body's height), so that the call's time includes their layout and the
  // frame after it finds the layout done. Blink shapes a paragraph's text
  // anew once a node of it is changed: each chunk costs the layout of the
  // paragraphs it marks in. The chunk is sized from the cost per mark of the
  // last one to end near the deadline; within one block a chunk marks at
  // least as many hits as the block has marks already, so that a block with
  // many hits is laid out a few times (doubling its marks each time), not
  // once per few hits: marking stays linear in a block's hits.
  function markChunk(deadline) {
    const t0 = performance.now();
    // A chunk grows to at most twice the last one: a cheap chunk (hits in a
    // paragraph laid out already) says little about the next.
    let n = Math.max(1, Math.min(CHUNK_MAX, 2 * st.lastChunk, Math.floor((deadline - t0) / st.msPerMark)));
    if (st.marked < st.hits.length && st.hits[st.marked].run === st.lastRun) n = Math.max(n, st.runMarks);
    const end = Math.min(st.hits.length, st.marked + n);
    if (end === st.marked) return;
    const count = end - st.marked;
    st.lastChunk = Math.min(count, CHUNK_MAX);
    for (let i = st.marked; i < end;) {
      const run = st.hits[i].run;
      let j = i + 1;
      while (j < end && st.hits[j].run === run) j++;
      for (const span of markRunHits(run, st.hits.slice(i, j))) st.spans.push(span);
      if (run !== st.lastRun) {
        st.lastRun = run;
        st.runMarks = 0;
      }
      st.runMarks += j - i;
      for (; i < j; i++) st.hits[i] = null;
    }
    st.marked = end;
    void document.body.offsetHeight;
    st.msPerMark = Math.max(MS_PER_MARK_MIN, (performance.now() - t0) / count);
    scrollSoon(st.spans[st.spans.length - 1]);
  }

  function answer() {
    const over = st.walked && st.marked === st.hits.length;
    return [over ? st.hits.length : Math.min(st.hits.length, st.marked + 1), over, st.marked];
  }

  window.__vask = {
    begin(text) {
      const body = document.body;
      if (!body) return -1;
      const needle = fold(String(text)).replace(/[\t\n\r\f\u00a0]/g, ' ');
      st = {needle, needleHasBlank: needle.includes(' '), root: body, info: new Map(), run: newRun(), hits: [], spans: [], marked: 0, walked: false, msPerMark: 1, lastChunk: 8, lastRun: null, runMarks: 0, range: document.createRange()};
      st.info.set(body, describe(body));
      if (!needle.length || st.info.get(body).hidden) st.walked = true;
      st.walker = document.createTreeWalker(body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
        acceptNode(n) {
          if (n.nodeType === Node.TEXT_NODE) return NodeFilter.FILTER_ACCEPT;
          if (SKIP.has(n.nodeName) || n.namespaceURI !== HTML_NS) return NodeFilter.FILTER_REJECT;
          const info = describe(n);
          if (info.hidden) return NodeFilter.FILTER_REJECT;
          st.info.set(n, info);
          return info.inline && n.nodeName !== 'BR' ? NodeFilter.FILTER_SKIP : NodeFilter.FILTER_ACCEPT;
        },
      });
      return 1;
    },
    step() {
      if (!st) throw new Error('no search begun');
      const t0 = performance.now();
      const deadline = t0 + SLICE_MS;
      // Enough hits for a chunk and the next one; with hits waiting to be
      // marked, in at most half the time.
      const ahead = Math.min(AHEAD_MAX, Math.ceil(SLICE_MS / st.msPerMark) + 1);
      if (!st.walked) walk(st.hits.length > st.marked ? t0 + SLICE_MS / 2 : deadline, ahead);
      markChunk(deadline);
      return answer();
    },
    unmarkFrom(i) {
      if (!st) throw new Error('no search begun');
      while (st.spans.length > Math.max(i, 0)) {
        const span = st.spans.pop();
        span.replaceWith(...span.childNodes);
      }
      st.marked = st.spans.length;
      st.hits.length = st.marked;
      st.walked = true;
      return st.marked;
    },
  };
})();
