#pragma once

#include <QString>

namespace vantrel::desktop {

// A path short enough for a menu: a longer one than `maxChars` keeps its
// start (the root and first folder) and as many of its last folders as fit
// before the file name, with "..." for the folders between
// ("/home/.../masters/master.csv"). The file name is never cut: when even
// that does not fit beside the start, the name alone is shown.
QString AbbreviatedPath(const QString& path, int maxChars);

}  // namespace vantrel::desktop
