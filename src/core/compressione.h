#pragma once
// Zipping of scanned images and attachments before they are stored, and unzipping
// after they are read. Neither routine raises: the outcome is in the result array.

#include "platform/variant/variant.h"

#include <QString>

namespace velmo::core {

// Puts `file` into the new archive cartella + "\" + nomeArchivio under its bare name.
// Answers an array (0 to 3): (0) 0 done, the text "1" for an empty file or a failed
// compression, the error number of an unexpected error (53 for a missing file);
// (1) "Operazione OK" or the message; (2) when done, the local path of the archive.
Variant ComprimiFile(const QString& file, const QString& cartella, const QString& nomeArchivio);

// Extracts the archive cartella + "\" + nomeArchivio into `cartella`. Answers an array
// (0 to 2): (0) 0 done, the text "-1" for an empty archive, the text "1" for a failed
// extraction, the error number of an unexpected error (53 for a missing archive);
// (1) "Operazione OK" or the message; (2) when done, the name of the archive's first
// file as it stands in the archive (relative to `cartella`).
Variant EsplodiZip(const QString& cartella, const QString& nomeArchivio);

} // namespace velmo::core
