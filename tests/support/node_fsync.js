// fsync for the browser build's tests, which run on the machine's own files
// through node (NODERAWFS). Emscripten's Asyncify form of fsync syncs the
// in-browser file system a stream belongs to, which such a stream does not
// have; this one syncs the real file.
mergeInto(LibraryManager.library, {
  fd_sync__deps: ['$FS', '$SYSCALLS'],
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    try {
      require('fs').fsyncSync(SYSCALLS.getStreamFromFD(fd).nfd);
      return 0;
    } catch (e) {
      if (e instanceof FS.ErrnoError) return e.errno;
      return {{{ cDefine('EIO') }}};
    }
  },
});
