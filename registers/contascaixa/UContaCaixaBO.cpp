/*
 * Splits a cash account code by its length into a level, parent and root, then uses those parts to
 * check typed codes, nature and deletion against PCONTAS. The checks return a message to show, or
 * an empty string when nothing stands in the way. The same class maintains the PCONTAS_CONTACT
 * links: a list is opened for choosing, the chosen codes replace the old ones, and links left
 * without an account can be removed. The object holds no state besides the connection, so each
 * check reads the database again.
 */
#include "registers/contascaixa/UContaCaixaBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "registers/usocadastro/UUsoCadastro.h"

namespace {
// Where payables, receivables and the cash book keep a cash account.
const QList<TReferenciaCadastro>& movimentos()
{
  static const QList<TReferenciaCadastro> r{
    {QStringLiteral("DOCUPAG"), QStringLiteral("CONTACXA")},
    {QStringLiteral("DOCUREC"), QStringLiteral("CONTACXA")},
    {QStringLiteral("MOVIMEN"), QStringLiteral("CONTACX")},
  };
  return r;
}
} // namespace

// Anything other than "D" is worded as crédito, even an empty string, so call it once a required
// nature is known.
QString msgcontacaixa::FNaturezaDiferente(const QString& naturezaExigida)
{
  return QStringLiteral("A conta de nível superior foi cadastrada com a natureza ") +
         (naturezaExigida == u"D" ? QStringLiteral("débito") : QStringLiteral("crédito")) +
         QStringLiteral(", a subconta não pode ser diferente.");
}

// Length alone decides the level. Mask dots must be stripped first: "01.02" has 5 characters and
// gives 0, while "0102" gives 2.
int TContaCaixaBO::FNivel(const QString& codigo)
{
  switch (codigo.size()) {
  case 2: return 1;
  case 4: return 2;
  case 7: return 3;
  default: return 0;
  }
}

// "0102003" gives "0102", and "0102" gives "01".
QString TContaCaixaBO::FCodigoPai(const QString& codigo)
{
  switch (FNivel(codigo)) {
  case 2: return codigo.left(2);
  case 3: return codigo.left(4);
  default: return {};
  }
}

QString TContaCaixaBO::FCodigoRaiz(const QString& codigo)
{
  return FNivel(codigo) > 1 ? codigo.left(2) : QString();
}

QString TContaCaixaBO::FCodigoFormatado(const QString& codigo)
{
  // Parts beyond the end of a short code come out empty while both dots stay, so "0102" becomes
  // "01.02.".
  return codigo.left(2) + u'.' + codigo.mid(2, 2) + u'.' + codigo.mid(4, 3);
}

// Relies on FNatureza giving "D" or "C" for every stored row, even one with a blank DC.
bool TContaCaixaBO::FExiste(const QString& codigo) { return !FNatureza(codigo).isEmpty(); }

QString TContaCaixaBO::FNatureza(const QString& codigo)
{
  if (codigo.isEmpty()) return {};
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT DC FROM PCONTAS WHERE CONTACX = :PContaCx"));
  q.ParamByName(QStringLiteral("PContaCx")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return {};
  return q.FieldByName(QStringLiteral("DC")).AsString().trimmed() == u"D" ? QStringLiteral("D") : QStringLiteral("C");
}

QString TContaCaixaBO::FNaturezaRaiz(const QString& codigo)
{
  const QString raiz = FCodigoRaiz(codigo);
  if (raiz.isEmpty()) return {};
  // A missing root requires crédito, the nature of anything not débito.
  return FNatureza(raiz) == u"D" ? QStringLiteral("D") : QStringLiteral("C");
}

// A level-1 code has an empty parent, which FNatureza answers without a query. Unlike
// FNaturezaRaiz, a missing parent gives empty here, not "C".
QString TContaCaixaBO::FNaturezaPai(const QString& codigo) { return FNatureza(FCodigoPai(codigo)); }

QString TContaCaixaBO::FValidaCodigo(const QString& codigo, const QString& modo)
{
  // An empty code also has level 0, so it is let through here to get its own message on the next
  // line.
  if (!codigo.isEmpty() && FNivel(codigo) == 0) return msgcontacaixa::kTamanhoInvalido;
  if (codigo.isEmpty()) return msgcontacaixa::kContaBranco;
  const bool inclusao = modo == u"I";
  // For a new "0102003" this looks for "0102", the immediate parent, not the root "01".
  if (inclusao && FNivel(codigo) > 1 && !FExiste(FCodigoPai(codigo))) return msgcontacaixa::kPaiNaoCadastrado;
  const bool existe = FExiste(codigo);
  if (inclusao && existe) return msgcontacaixa::kContaJaCadastrada;
  if (!inclusao && !existe) return msgcontacaixa::kCodigoNaoCadastrado;
  return {};
}

// The first obstacle found is the one reported: movements, then suppliers, then sub-accounts.
QString TContaCaixaBO::FMotivoNaoExcluir(const QString& codigo)
{
  if (TUsoCadastro::FPrimeiraReferencia(FConexao, movimentos(), codigo)) return msgcontacaixa::kComMovimentos;
  bool fornecedor = true;  // a failing query counts as a supplier found
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM FORNECE WHERE FORNECE.CONTACX = :pCONTACX"));
    q.ParamByName(QStringLiteral("pCONTACX")).setAsString(codigo);
    q.Open();
    fornecedor = !q.IsEmpty();
  } catch (const EErro&) {
  }
  if (fornecedor) return msgcontacaixa::kComFornecedores;
  // Level 3 is the deepest, so those codes skip the search. For "01" the prefix matches "01" and
  // "0102"; the greater-than test drops the account itself. An error here reaches the caller,
  // unlike in the supplier query.
  if (FNivel(codigo) == 1 || FNivel(codigo) == 2) {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 CONTACX FROM PCONTAS WHERE CONTACX STARTING WITH :PContaCx "
                            "AND CONTACX > :PContaCx"));
    q.ParamByName(QStringLiteral("PContaCx")).setAsString(codigo);
    q.Open();
    if (!q.IsEmpty()) return msgcontacaixa::kComSubcontas;
  }
  return {};
}

void TContaCaixaBO::PAbreListaContabeis(TConsulta& consulta, const QString& contaCaixa)
{
  consulta.setConexao(FConexao);
  // The cash account is tested in the join condition, not in a WHERE, because a WHERE would drop
  // the accounts without a link, which must appear with "S".
  consulta.setSQL(QStringLiteral(
    "SELECT CAST(CASE WHEN PCONTAS_CONTACT.CONTAREDU IS NULL THEN 'S' ELSE 'N' END AS VARCHAR(1)) AS MARCADOR, "
    "CONTACT.CONTAREDU AS REDUZIDA, CONTACT.DESCRICAO AS DESCRICAO "
    "FROM CONTACT LEFT JOIN PCONTAS_CONTACT "
    "ON PCONTAS_CONTACT.CONTAREDU = CAST(CONTACT.CONTAREDU AS VARCHAR(11)) "
    "AND PCONTAS_CONTACT.CONTACXA = :PContaCxa "
    "ORDER BY CONTACT.CONTAREDU"));
  consulta.ParamByName(QStringLiteral("PContaCxa")).setAsString(contaCaixa);
  // The query stays open for the caller to read.
  consulta.Open();
}

QStringList TContaCaixaBO::FContasVinculadas(const QString& contaCaixa)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT CONTAREDU FROM PCONTAS_CONTACT WHERE CONTACXA = :PContaCxa ORDER BY CONTAREDU"));
  q.ParamByName(QStringLiteral("PContaCxa")).setAsString(contaCaixa);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("CONTAREDU")).AsString().trimmed();
  return r;
}

void TContaCaixaBO::PGravaVinculos(const QString& contaCaixa, const QStringList& reduzidas)
{
  TTransacao transacao(FConexao);
  // The old links go before the new ones are inserted, within the same transaction. An empty list
  // therefore just clears the account's links.
  PExcluiVinculos(contaCaixa);
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Insert into PContas_ContaCt (ContaCxa, ContaRedu) Values (:PContaCxa, :PContaRedu)"));
  for (const QString& reduzida : reduzidas) {
    q.ParamByName(QStringLiteral("PContaCxa")).setAsString(contaCaixa);
    q.ParamByName(QStringLiteral("PContaRedu")).setAsString(reduzida);
    q.ExecSQL();
  }
  transacao.confirmar();
}

void TContaCaixaBO::PExcluiVinculos(const QString& contaCaixa)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("Delete from PContas_ContaCt where PContas_ContaCt.ContaCxa = :PContaCxa"));
  q.ParamByName(QStringLiteral("PContaCxa")).setAsString(contaCaixa);
  q.ExecSQL();
}

void TContaCaixaBO::PExcluiVinculosSemConta(const QString& contaCaixa)
{
  TTransacao transacao(FConexao);
  TConsulta q(FConexao);
  // The existence test is part of the delete itself, so calling this for a stored account removes
  // nothing.
  q.setSQL(QStringLiteral("Delete from PContas_ContaCt where PContas_ContaCt.ContaCxa = :PContaCxa "
                          "and not exists (select 1 from PContas where PContas.ContaCx = :PContaCxa)"));
  q.ParamByName(QStringLiteral("PContaCxa")).setAsString(contaCaixa);
  q.ExecSQL();
  transacao.confirmar();
}
