/*
 * Validates countries and writes them to PAISES. The validators return a message, with an empty
 * string meaning accepted, while the writing methods throw EErro. PInclui and PAltera work on a
 * copy: the code is checked and normalized first, then the name, and only then does executa run
 * the statement.
 */
#include "registers/lugares/UPaisBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UTexto.h"

QString TPaisBO::FCodigoNormalizado(const QString& codigo)
{
  return FZeroEsquerda(codigo.trimmed(), kLarguraCodigo);
}

bool TPaisBO::FExisteAlgum()
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM PAISES"));
  q.Open();
  return !q.IsEmpty();
}

std::optional<TPais> TPaisBO::FBusca(const QString& codigo)
{
  // The code is compared as given, so callers normalize it first: the stored form is "0105", not
  // "105".
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT CODPAIS, NOMEPAIS FROM PAISES WHERE CODPAIS = :pCod"));
  q.ParamByName(QStringLiteral("pCod")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return TPais{q.FieldByName(QStringLiteral("CODPAIS")).AsString().trimmed(),
               q.FieldByName(QStringLiteral("NOMEPAIS")).AsString().trimmed()};
}

QString TPaisBO::FValidaCodigo(QString& codigo, const QString& modo, bool* encontrado)
{
  // Cleared first so that a blank code also leaves it defined. Afterwards it tells whether the row
  // exists, not whether the code was accepted: in mode "I" true comes together with a refusal.
  if (encontrado) *encontrado = false;
  if (codigo.trimmed().isEmpty()) return msgpais::kCodigoBranco;
  codigo = FCodigoNormalizado(codigo);
  const bool existe = FBusca(codigo).has_value();
  if (encontrado) *encontrado = existe;
  if (modo == QLatin1String("I")) return existe ? msgpais::kJaCadastrado : QString();
  return existe ? QString() : msgpais::kNaoCadastrado;
}

QString TPaisBO::FValidaNome(const QString& nome)
{
  return nome.trimmed().isEmpty() ? msgpais::kNomeBranco : QString();
}

void TPaisBO::executa(const QString& sql, const TPais& pais, const QString& prefixoErro)
{
  TTransacao transacao(FConexao);
  try {
    TConsulta q(FConexao);
    q.setSQL(sql);
    q.ParamByName(QStringLiteral("PCodPais")).setAsString(pais.codPais);
    // The deletion has no name parameter, so the name is bound only when the statement mentions
    // it.
    if (sql.contains(QLatin1String(":PNomePais")))
      q.ParamByName(QStringLiteral("PNomePais")).setAsString(pais.nomePais);
    q.ExecSQL();
    transacao.confirmar();
  } catch (const EErro& e) {
    // Rolls back before throwing, so the caller gets the error with the transaction already ended.
    transacao.cancelar();
    throw EErro(prefixoErro + e.mensagem());
  }
}

void TPaisBO::PInclui(const TPais& pais)
{
  // FValidaCodigo writes the zero-filled code back into this copy, and that is the code the
  // statement binds.
  TPais p{pais.codPais, pais.nomePais.trimmed().toUpper()};
  QString erro = FValidaCodigo(p.codPais, QStringLiteral("I"));
  if (erro.isEmpty()) erro = FValidaNome(p.nomePais);
  if (!erro.isEmpty()) throw EErro(erro);
  executa(QStringLiteral(" Insert Into Paises (CodPais, NomePais) Values(:PCodPais, :PNomePais) "), p,
          msgpais::kErroInclusao);
}

void TPaisBO::PAltera(const TPais& pais)
{
  TPais p{pais.codPais, pais.nomePais.trimmed().toUpper()};
  // Every mode other than "I" requires the code to exist, so changing an unregistered country is
  // refused before any transaction starts.
  QString erro = FValidaCodigo(p.codPais, QStringLiteral("A"));
  if (erro.isEmpty()) erro = FValidaNome(p.nomePais);
  if (!erro.isEmpty()) throw EErro(erro);
  executa(QStringLiteral(" Update Paises Set NomePais = :PNomePais Where CodPais = :PCodPais "), p,
          msgpais::kErroAlteracao);
}

void TPaisBO::PExclui(const QString& codigo)
{
  // The code is normalized but not looked up; an error raised by the database arrives as EErro
  // behind the deletion text.
  TPais p{FCodigoNormalizado(codigo), {}};
  executa(QStringLiteral(" Delete From Paises Where CodPais = :PCodPais "), p, msgpais::kErroExclusao);
}
