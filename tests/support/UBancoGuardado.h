#pragma once
// Databases that several tests of a binary start from, made once per build
// of the binary and kept beside its template database (shared by every test
// process of that build), each test working on a copy of its own.
#include <QString>
#include <functional>

namespace teste {

// The file of the kept database `nome`: made by `criar` (on the path it is
// given, in a folder of its own) by the first process of this build that
// asks for it, found made by the others. The name tells everything the
// database is made from.
QString bancoGuardado(const QString& nome, const std::function<void(const QString& caminho)>& criar);

// A copy of the database file at `destino` (replacing what is there), which
// its owner can write.
void copiaBanco(const QString& origem, const QString& destino);

} // namespace teste
