#include "shell/usuarios/USenhaUsuario.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UCredenciais.h"
#include <QLineEdit>

namespace {
constexpr int kTamanhoSenha = 8;
}

QString FSenhaArmazenada(const QString& senha) { return FCodificaSenha(senha, kTamanhoSenha); }

QString FSenhaDecodificada(const QString& senhaArmazenada)
{
  try {
    return FDecodificaSenha(senhaArmazenada, kTamanhoSenha);
  } catch (const EErro&) {
    return {};
  }
}

bool FSenhaConfere(const QString& senhaArmazenada, const QString& senhaDigitada)
{
  try {
    return FDecodificaSenha(senhaArmazenada, kTamanhoSenha).trimmed() == senhaDigitada.trimmed();
  } catch (const EErro&) {
    return false; // a stored text that is no stored form matches nothing
  }
}

void PCampoMaiusculas(QLineEdit* campo)
{
  QObject::connect(campo, &QLineEdit::textChanged, campo, [campo](const QString& texto) {
    const QString maiusculas = texto.toUpper();
    if (maiusculas == texto) return;
    const int cursor = campo->cursorPosition();
    campo->setText(maiusculas);
    campo->setCursorPosition(cursor);
  });
}
