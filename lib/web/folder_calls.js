// The system call that ends a change to a file, for a program with a working
// folder: close() waits (Asyncify) until the page has kept the file in the
// browser's storage, and fails with EIO when the browser refused it, so that
// the program reports a save that did not last as failed, as it reports a
// disk that refused the bytes. The page's side is web/site/folder.js.
mergeInto(LibraryManager.library, {
    fd_close__deps: ['$FS', '$SYSCALLS'],
    fd_close__sig: 'ii',
    fd_close: function(fd) {
        return Asyncify.handleSleep(function(wakeUp) {
            var closed;
            try {
                closed = Module['page'].closeFile(SYSCALLS.getStreamFromFD(fd));
            } catch (e) {
                if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
                closed = e.errno;
            }
            if (typeof closed == 'number')
                wakeUp(closed);
            else
                closed.then(wakeUp, function() { wakeUp(29); });
        });
    },
});
