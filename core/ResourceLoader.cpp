/*
 * Holds the parts of the loader that don't depend on the record type, which keeps the file-writing
 * header out of the template header; the two savers differ only in their root folder.
 */
#include "core/ResourceLoader.h"

#include "engine/io/Files.h"

namespace resource_loader_detail {

bool SaveText(std::string_view rel, std::string_view contents) {
  return engine::Files::WriteTextAtomic(rel, contents, engine::Files::Root::Out);
}

bool SaveStageText(std::string_view rel, std::string_view contents) {
  return engine::Files::WriteTextAtomic(rel, contents, engine::Files::Root::Stages);
}

std::string PageName(int iTheme, int iNumber) { return engine::ZeroPad(iTheme, 2) + "_" + engine::ZeroPad(iNumber, 2); }

}  // namespace resource_loader_detail
