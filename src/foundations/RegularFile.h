#pragma once
// The one way the program opens a file to read it. A path the user gives may name a named
// pipe or a device: reading a pipe waits for a writer that never comes, reading /dev/zero
// never ends. Only a regular file (or a link to one) is opened.

class QFile;
class QString;

// Opens file (by its file name) for reading when it is a regular file or one of the
// program's resources. Otherwise returns false and, when problem is given, sets it to
// what the user is told after the path: "is not a regular file", "is a folder" or
// "cannot be read (<reason>)".
bool openRegularFile(QFile& file, QString* problem = nullptr);
