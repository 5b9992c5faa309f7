// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Removing a file the user asked to remove from disk. It goes to the
// desktop's trash, so that one hasty Yes can still be undone; only where no
// trash takes it is it deleted.
#include <QByteArray>
#include <QString>

// Moves fileName to the trash as the desktops do (GIO's own trashing): the
// home trash below the data folder for a file on the home's volume, the
// volume's own trash for a file on another; what the desktop's trash window,
// gio and trash-cli read back restores it under its exact name. A trash folder
// that is a symbolic link is not used, and a file left in the trash without
// its note is never overwritten. The file is deleted where no trash takes it
// (none can be made, the trash is a link, the volume has none). A symbolic
// link goes as a link and what it points to stays. A folder is refused: it is
// no file the user named. True when nothing is left under the name, also when
// there was nothing to begin with.
bool TrashOrDelete(const QString& fileName);

// The same for a path given as the system's bytes, which a name Qt cannot
// hold (one that is not UTF-8) needs.
bool TrashOrDeleteNative(const QByteArray& path);
