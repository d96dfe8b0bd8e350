/*
 * Checks a typed register code against the table through the DAO and proposes the code that
 * follows the last one. Both paths pad through the same helper, so a checked code and a proposed
 * one come out in the same width.
 */
#include "registers/cadastrocodigo/URegrasCodigo.h"
#include "core/funcoes/UTexto.h"
#include "registers/cadastrocodigo/UCadastroCodigoDao.h"

QString TRegrasCodigo::FValidaCodigo(TCadastroCodigoDao& dao, QString& codigo, int largura, const QString& modo,
                                     const TMensagensCodigo& mensagens, bool* encontrado, bool exigeInteiro)
{
  if (encontrado) *encontrado = false;
  if (codigo.trimmed().isEmpty()) return mensagens.branco;
  codigo = FZeroEsquerda(codigo, largura);
  if (exigeInteiro && !FEhInteiro(codigo)) return mensagens.invalido;
  const bool existe = dao.existeCodigo(codigo);
  if (encontrado) *encontrado = existe;
  if (modo == QLatin1String("I")) return existe ? mensagens.jaCadastrado : QString();
  return existe ? QString() : mensagens.naoCadastrado;
}

QString TRegrasCodigo::FProximoCodigo(const QString& ultimo, int largura)
{
  bool ok = false;
  const qint64 n = ultimo.trimmed().toLongLong(&ok);
  // With width 7, "0000041" becomes 42 and then "0000042".
  return FZeroEsquerda(QString::number(ok ? n + 1 : 1), largura);
}
