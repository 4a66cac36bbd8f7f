/* The plain C interface between the program and its picture codec, a small module that decodes BMP
   pictures and scales them with Qt's image code. The batch command loads it only for a picture, so
   that a job without one loads no Qt library; the window links it in. Pixels cross as byte
   buffers: rows top first, three bytes a pixel (blue, green, red), `stride` bytes apart. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Raised whenever a function or its meaning changes: a module of another version is refused. */
#define KORVELIN_PICTURE_CODEC_VERSION 1

/* What a codec function returns. */
enum {
    KORVELIN_PICTURE_OK = 0,
    KORVELIN_PICTURE_NOT_VALID = 1, /* the bytes are no picture the decoder can read */
    KORVELIN_PICTURE_NO_MEMORY = 2, /* the codec's own image of width x height could not be had */
    KORVELIN_PICTURE_REFUSED = 3,   /* the sink gave no raster */
    KORVELIN_PICTURE_UNREADABLE = 4 /* the file descriptor could not be read */
};

/* Where a codec function puts its picture. */
typedef struct KorvelinPictureSink {
    void* context;
    /* Gives the codec a raster of width x height pixels to fill: its first row (null when it has
       no pixels) and the bytes from one row to the next. Returns 0, or nonzero when it cannot. */
    int (*raster)(void* context, int width, int height, unsigned char** firstRow, size_t* stride);
    /* Set by the codec as soon as it knows them: the size of the picture it works on. */
    int width;
    int height;
} KorvelinPictureSink;

typedef struct KorvelinPictureCodec {
    int version; /* KORVELIN_PICTURE_CODEC_VERSION */
    /* Decodes the BMP file held in `bytes`, which the decoder reads in place; it may allocate
       up to `allocationLimitMiB` for one picture. Channels of 16-bit pictures are left as the
       decoder gives them; any alpha is ignored. */
    int (*decodeBmpBytes)(const unsigned char* bytes, size_t size, int allocationLimitMiB, KorvelinPictureSink* sink);
    /* The same for the open file `descriptor`, read from where it stands; it stays open. */
    int (*decodeBmpFile)(int descriptor, int allocationLimitMiB, KorvelinPictureSink* sink);
    /* The picture of width x height at `firstRow` resampled smoothly to newWidth x newHeight
       (all four above 0), averaging the pixels where it shrinks. */
    int (*scale)(const unsigned char* firstRow, int width, int height, size_t stride, int newWidth, int newHeight,
                 KorvelinPictureSink* sink);
} KorvelinPictureCodec;

/* The one symbol the module exports. */
#define KORVELIN_PICTURE_CODEC_ENTRY "korvelin_picture_codec"
const KorvelinPictureCodec* korvelin_picture_codec(void);

#ifdef __cplusplus
}
#endif
