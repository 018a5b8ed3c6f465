#pragma once
// The permissions of the files the program writes.

#include <QFileDevice>

// The permissions a file the user creates gets: read and write for all, less the user's
// umask (0644 under umask 022, 0600 under 077). A file written under a private temporary
// name and renamed into place takes these, as a file created in place would.
QFileDevice::Permissions newFilePermissions();
