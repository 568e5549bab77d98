// The art painter's start (linked with --pre-js into chibiroad_painter.js, run under node at
// build time): the host's file system is mounted at /host, so the painted art cache can be
// written out of the painter's memory onto the build folder.
Module['preRun'] = [].concat(Module['preRun'] || [], function mountHost() {
    FS.mkdir('/host');
    FS.mount(NODEFS, {root: '/'}, '/host');
});
