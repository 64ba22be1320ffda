// The picture part's one entry (PicturePart.h): the registry as the
// thumbnailer built it before icons and modules got readers of their own,
// for the files those readers leave to the image importers.

#include "PicturePart.h"

#include "model/IconList.h"
#include "platform/ErrorAdapter.h"
#include "platform/LibraryWarnings.h"
#include "plugins/FormatRegistry.h"

namespace {

constexpr const char* kOutOfMemory = tavrin::msg::kOutOfMemory;

}  // namespace

extern "C" __attribute__((visibility("default"))) int tavrin_thumbnail_picture_icon(const char* file,
                                                                                    TavrinPictureIconPage page,
                                                                                    void* context, char* error,
                                                                                    size_t errorSize) {
    using namespace tavrin;
    RouteLibraryWarnings("tavrin-thumbnailer", VerboseFromEnvironment());
    return CaptureFailure(error, errorSize, kOutOfMemory,
                          [&] {
                              FormatRegistry registry;
                              registry.Init("", "");
                              IconList list;
                              registry.OpenFile(list, file);
                              if (list.Count() == 0) return;
                              const Icon& icon = list[0];
                              for (int i = 0; i < icon.PageCount(); ++i) {
                                  const Bytes& bytes = icon.Page(static_cast<uint16_t>(i));
                                  page(context, bytes.data(), bytes.size());
                              }
                          })
               ? 1
               : 0;
}
