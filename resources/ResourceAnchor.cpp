// The embedded sounds and pictures are compiled into this library.
