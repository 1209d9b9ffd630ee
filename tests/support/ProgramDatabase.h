#pragma once
// The program database as the build ships it, made fresh from the schema
// steps of the source tree.

#include <QString>

// Makes a new database at path with every schema step; fails the running
// test (and returns false) when a step does not apply.
bool MakeProgramDatabase(const QString& path);

// The same, once per test executable: later calls copy the first one made,
// which keeps tests over the whole schema quick.
bool CopyProgramDatabase(const QString& path);
