// The render part's one entry (RenderPart.h).

#include "FirstIcon.h"
#include "RenderPart.h"
#include "Thumbnail.h"

#include "platform/ErrorAdapter.h"
#include "platform/LibraryWarnings.h"

#include <QCoreApplication>

extern "C" __attribute__((visibility("default"))) int tavrin_thumbnail_render(const char* file, int size,
                                                                              TavrinThumbnailPng png, void* context,
                                                                              char* error, size_t errorSize) {
    using namespace tavrin;
    // libpng's words on a page Qt decodes are no thumbnail's business.
    RouteLibraryWarnings("tavrin-thumbnailer", VerboseFromEnvironment());
    return CaptureFailure(error, errorSize, msg::kOutOfMemory,
                          [&] {
                              // Icon pages are DIBs (our own decoder) or PNGs, which Qt reads and
                              // writes itself: no image plug-in folder is scanned or loaded.
                              QCoreApplication::setLibraryPaths({});
                              std::string message;
                              FirstIcon icon;
                              Bytes thumbnail;
                              if (!icon.Open(file, message) || !RenderThumbnail(icon, size, thumbnail, message))
                                  throw Error(message);
                              png(context, thumbnail.data(), thumbnail.size());
                          })
               ? 1
               : 0;
}
