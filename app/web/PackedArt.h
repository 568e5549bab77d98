#pragma once

namespace app {

// The web package carries the painted art packed with zstd (art.cache.zst beside where the art
// cache is read from, CHIBI_ART_CACHE): 0.8 MB to download where gzip leaves 2.3 MB. This
// unpacks it into the art cache file before the engine starts, once a page load; a file that
// does not unpack is said in the log and left out, and the art is painted instead. On the
// desktop there is no packed art, and this does nothing.
void UnpackPackagedArt();

}  // namespace app
