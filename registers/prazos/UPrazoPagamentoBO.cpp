/*
 * Decides whether a payment plan is acceptable, whether the codes typed with it exist and whether
 * other records still hold the term. The plan checks are static and work on the twelve numbers
 * alone, returning a refusal that tells the caller what to show, clear and focus. The remaining
 * checks query the connection, several of them through FTemLinha, which reduces a query on one
 * code to found or not found. The guards ask whether a table and its columns exist before querying
 * it, so a database without them is skipped instead of raising an SQL error. Nothing but the
 * connection is kept between calls.
 */
#include "registers/prazos/UPrazoPagamentoBO.h"
#include <algorithm>
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UTexto.h"
#include <QtMath>

namespace {

// The wording changes with the term: one text for 3, another for 4 to 6, another from 7 on. Term 2
// never asks for it, since only term 1 comes before it and that one may be zero.
QString mensagemZero(int n)
{
  if (n == 3) return QStringLiteral("Todos os Prazos anteriores a este devem ser diferentes de zero. (Exceto o prazo 1)");
  if (n <= 6) return QStringLiteral("Todos os prazos anteriores a este devem ser diferentes de zero. (Exceto o Prazo 1)");
  return QStringLiteral("Todos os Prazos Anteriores a Este Devem Ser Diferentes de Zero. (Exceto o Prazo 1)");
}

// Chosen like the zero message, but with its own text for term 2; terms 3 to 6 and 7 to 12 share
// theirs.
QString mensagemOrdem(int n)
{
  if (n == 2) return QStringLiteral("Este Prazo deve ser maior que todos os prazos anteriores !");
  if (n <= 6) return QStringLiteral("Este prazo deve ser maior que todos os prazos anteriores.");
  return QStringLiteral("Este Prazo deve ser maior que todos os prazos anteriores.");
}

// A table that records which term it was made on: its name, the condition on
// the code (":PPRAZO") and the extra filter of live rows.
struct TUsuarioPrazo {
  const char* tabela;
  // Condition added after AND to the match on the code; null makes every row on the term count. In
  // the filters below, a null or blank flag is read as 'N', so such a row still counts as live.
  const char* filtro;
};

// In the order they are asked. PARAFAT keeps three terms and is tested apart.
const TUsuarioPrazo kUsuarios[] = {
  {"PEDIDOC", "COALESCE(NULLIF(TRIM(FATURADO), ''), 'N') <> 'X'"},
  {"NFSAIDC", "COALESCE(NULLIF(TRIM(CANCELADO), ''), 'N') <> 'S'"},
  {"NFENTRC", nullptr},
  {"NFENTRCMAT", nullptr},
  {"ENCEFAT", nullptr},
  {"ENCERRA", nullptr},
  {"VENDPDV", nullptr},
  {"COTACAOCMAT", nullptr},
  {"COMPLEMENTOPEDIDOECOM", nullptr},
  {"FECHACXAI", nullptr},
  {"OCCABEC", nullptr},
  {"OCCABECMAT", nullptr},
  {"OCCABEC_AGRUP", nullptr},
  {"ORCCABE", nullptr},
  {"ORCCONVENIO", nullptr},
  {"OS_OSCABECALHO", nullptr},
  {"OS_VEICULOS_CABEC", nullptr},
  {"PROPOSTA", nullptr},
  {"PROPOSTACOMPL", nullptr},
  {"PROPOSTAMAT", nullptr},
  {"PROPOSTAMATCOMPL", nullptr},
  {"CARTCON", nullptr},
  {"CONDESPC", nullptr},
  {"DESCPRAZOS", nullptr},
  {"FINANCEIRA", nullptr},
  {"PARAECOM", nullptr},
  {"PARAFAT", nullptr},
  {"PRAZONAOGERABOLETO", nullptr},
  {"PRAZOSTIPOVENDA", nullptr},
};

} // namespace

// Judges term n only against earlier ones, so a whole plan needs a call for each n. With 30, 60,
// 45, term 3 is refused because 45 is not above 60; with 30, 0, 90 it is refused because term 2 is
// zero.
TRecusaPrazo TPrazoPagamentoBO::FValidaPrazo(const double prazos[12], int n)
{
  TRecusaPrazo r;
  // A number outside 1 to 12 comes back as accepted, before any array access.
  if (n < 1 || n > 12) return r;
  if (prazos[n - 1] < 0) {
    r.mensagem = QStringLiteral("Prazo %1 não pode ser menor que zero.").arg(n);
    return r;
  }
  // Zero means the term is not filled in, so it has nothing to compare; term 1 has no predecessor.
  if (n == 1 || prazos[n - 1] == 0) return r;
  // Starts at term 2 because a zero in term 1 is allowed. A gap is tested before the order, so it
  // gets its own message and sends the focus back to the first term.
  for (int i = 2; i < n; ++i)
    if (prazos[i - 1] == 0) {
      r.mensagem = mensagemZero(n);
      r.limpa = true;
      r.focoPrazo1 = true;
      return r;
    }
  for (int i = 1; i < n; ++i) {
    // A first term of 0 (the issue date) does not bind the second.
    if (n == 2 && prazos[0] == 0) break;
    // Equal terms are refused too: 30 followed by 30 does not pass.
    if (prazos[n - 1] <= prazos[i - 1]) {
      r.mensagem = mensagemOrdem(n);
      r.limpa = true;
      return r;
    }
  }
  return r;
}

// Looks at a single percentage; whether they add up is left to FTotalValido. A negative value is
// refused without asking for the field to be cleared, unlike a share on a missing term.
TRecusaPrazo TPrazoPagamentoBO::FValidaPercentual(const double prazos[12], const double percentuais[12], int n)
{
  TRecusaPrazo r;
  if (n < 1 || n > 12) return r;
  if (percentuais[n - 1] < 0) {
    r.mensagem = QStringLiteral("Percentual %1 não pode ser menor que zero.").arg(n);
    return r;
  }
  // Percentage 1 is exempt because term 1 may be zero and still carry a share, as in 0 days with
  // 50 and 30 days with 50.
  if (n > 1 && percentuais[n - 1] != 0 && prazos[n - 1] == 0) {
    r.mensagem = msgprazo::kPercentualSemPrazo;
    r.limpa = true;
    r.focoPrazo1 = true;
  }
  return r;
}

qint64 TPrazoPagamentoBO::FTotalCentesimos(const double percentuais[12])
{
  qint64 total = 0;
  // Rounding each value before adding keeps binary fractions out of the sum: 0.29 * 100 falls just
  // under 29 as a double and would truncate to 28.
  for (int i = 0; i < 12; ++i) total += qRound64(percentuais[i] * 100.0);
  return total;
}

bool TPrazoPagamentoBO::FTotalValido(const double percentuais[12])
{
  const qint64 total = FTotalCentesimos(percentuais);
  // A plan with no percentages passes. Otherwise the match is exact, with no tolerance: three
  // shares of 33.33 give 9999 and fail.
  return total <= 0 || total == 10000;
}

// Safe to call repeatedly in sequence, as an existing row is left untouched and gives false.
bool TPrazoPagamentoBO::FGaranteAVista()
{
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("SELECT CODPRAZO FROM CONDPAG WHERE CODPRAZO = '000'"));
  q.Open();
  if (!q.IsEmpty()) return false;
  QStringList colunas{QStringLiteral("CODPRAZO"), QStringLiteral("DESCRICAO")};
  for (int i = 1; i <= 12; ++i) colunas << QStringLiteral("PRAZO%1").arg(i) << QStringLiteral("PERCENT%1").arg(i);
  colunas << QStringLiteral("AUMENTOPRECO1") << QStringLiteral("PERCPERDA") << QStringLiteral("PERCAUTORIZADO")
          << QStringLiteral("TXEMISSAOBOLETO");
  QStringList valores{QStringLiteral("'000'"), QStringLiteral(":PDESC")};
  // The first two values are already set for code and description, so the zeros start at index 2
  // and keep both lists the same length: 30 columns, 28 of them zero.
  for (int i = 2; i < colunas.size(); ++i) valores << QStringLiteral("0");
  TConsulta ins(m_cn);
  ins.setSQL(QStringLiteral("INSERT INTO CONDPAG (%1) VALUES (%2)").arg(colunas.join(u','), valores.join(u',')));
  ins.ParamByName(QStringLiteral("PDESC")).setAsString(QStringLiteral("À VISTA"));
  ins.ExecSQL();
  return true;
}

bool TPrazoPagamentoBO::FTemCampo(const QString& tabela, const QString& campo)
{
  return TFuncoesBD::FExisteTabela(m_cn, tabela) && TFuncoesBD::FExisteCampo(m_cn, tabela, campo);
}

// The query must name its parameter PPRAZO, whatever code it compares; the lookups of payment
// method, bank and cash account use it with their own codes.
bool TPrazoPagamentoBO::FTemLinha(const QString& sql, const QString& codPrazo)
{
  TConsulta q(m_cn);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PPRAZO")).setAsString(codPrazo);
  q.Open();
  return !q.IsEmpty();
}

bool TPrazoPagamentoBO::FExisteForma(QString& codForma)
{
  codForma = codForma.trimmed();
  if (codForma.isEmpty()) return true;
  // The padded code is both what is searched and what the caller gets back, even when no row is
  // found: "1" becomes "01".
  codForma = FZeroEsquerda(codForma, 2);
  return FTemLinha(QStringLiteral("SELECT FIRST 1 CODFORMA FROM FORPGTO WHERE CODFORMA = :PPRAZO"), codForma);
}

bool TPrazoPagamentoBO::FExisteContaCaixa(const QString& contaCx)
{
  const QString c = contaCx.trimmed();
  if (c.isEmpty()) return true;
  // Existing is not enough: the account must also be marked 'C' in DC and have seven characters
  // once trimmed.
  return FTemLinha(QStringLiteral("SELECT FIRST 1 CONTACX FROM PCONTAS WHERE CONTACX = :PPRAZO AND DC = 'C' "
                                  "AND CHAR_LENGTH(TRIM(CONTACX)) = 7"),
                   c);
}

bool TPrazoPagamentoBO::FExisteBanco(QString& codBanco)
{
  codBanco = codBanco.trimmed();
  if (codBanco.isEmpty()) return true;
  codBanco = FZeroEsquerda(codBanco, 4);
  return FTemLinha(QStringLiteral("SELECT FIRST 1 CODBANCO FROM BANCOS WHERE CODBANCO = :PPRAZO"), codBanco);
}

// Agencies are searched within one bank. The bank code is compared as given, so it should already
// have the four-digit form FExisteBanco leaves; only the agency is padded here.
bool TPrazoPagamentoBO::FExisteAgencia(const QString& codBanco, QString& codAgen)
{
  codAgen = codAgen.trimmed();
  if (codAgen.isEmpty()) return true;
  codAgen = FZeroEsquerda(codAgen, 5);
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODAGEN FROM AGENCIA WHERE CODBANCO = :PBANCO AND CODAGEN = :PAGEN"));
  q.ParamByName(QStringLiteral("PBANCO")).setAsString(codBanco);
  q.ParamByName(QStringLiteral("PAGEN")).setAsString(codAgen);
  q.Open();
  return !q.IsEmpty();
}

// Bank and agency are used as given, so they need their padded forms first. The checks run from
// existence to ownership, and the first failure supplies the text.
QString TPrazoPagamentoBO::FValidaConta(const QString& codBanco, const QString& codAgen, const QString& conta,
                                        const QString& filialLogada)
{
  if (conta.trimmed().isEmpty()) return {};
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODEMPRESA FROM CONTAS WHERE CODBANCO = :PBANCO AND CODAGEN = :PAGEN "
                          "AND CONTA = :PCONTA"));
  q.ParamByName(QStringLiteral("PBANCO")).setAsString(codBanco);
  q.ParamByName(QStringLiteral("PAGEN")).setAsString(codAgen);
  q.ParamByName(QStringLiteral("PCONTA")).setAsString(conta.trimmed());
  q.Open();
  if (q.IsEmpty()) return QStringLiteral("Conta Inválida !");
  const QString empresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
  if (empresa.isEmpty()) return QStringLiteral("A Empresa desta Conta não foi inicializada !");
  // An account under "ZZ" is accepted from whichever branch is logged in; another must match the
  // branch exactly.
  if (empresa != u"ZZ" && empresa != filialLogada) return QStringLiteral("A Empresa desta Conta é diferente da Empresa atual !");
  return {};
}

// Goes through the whole list without stopping at the first hit, so the result names every table
// holding the term. Table names and filters are joined into the SQL from the constant list, while
// the code is bound as a parameter.
QStringList TPrazoPagamentoBO::FUsuariosPrazo(const QString& codPrazo)
{
  QStringList usuarios;
  const QString codigo = codPrazo.trimmed();
  for (const TUsuarioPrazo& u : kUsuarios) {
    const QString tabela = QString::fromLatin1(u.tabela);
    if (!TFuncoesBD::FExisteTabela(m_cn, tabela)) continue;
    QString condicao;
    if (tabela == u"PARAFAT") {
      QStringList partes;
      for (const char* c : {"CODPRAZO1", "CODPRAZO2", "CODPRAZO3"})
        if (TFuncoesBD::FExisteCampo(m_cn, tabela, QString::fromLatin1(c)))
          partes << QStringLiteral("%1 = :PPRAZO").arg(QString::fromLatin1(c));
      // With none of the three columns present there is no condition to build.
      if (partes.isEmpty()) continue;
      // The parentheses keep the OR terms together as one condition.
      condicao = QStringLiteral("(%1)").arg(partes.join(QStringLiteral(" OR ")));
    } else {
      // Older layouts of a table may lack the column: nothing there uses terms.
      if (!TFuncoesBD::FExisteCampo(m_cn, tabela, QStringLiteral("CODPRAZO"))) continue;
      condicao = QStringLiteral("CODPRAZO = :PPRAZO");
      if (u.filtro) condicao += QStringLiteral(" AND ") + QString::fromLatin1(u.filtro);
    }
    if (FTemLinha(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2").arg(tabela, condicao), codigo))
      usuarios << tabela;
  }
  return usuarios;
}

// The existence test stands outside the try, so only a failure of the customer query itself is
// turned into true.
bool TPrazoPagamentoBO::FPrazoComClientes(const QString& codPrazo)
{
  // A customer table without terms has no customer on this one.
  if (!FTemCampo(QStringLiteral("CLIENTE"), QStringLiteral("CODPRAZO"))) return false;
  try {
    return FTemLinha(QStringLiteral("SELECT FIRST 1 CODCLIENTE FROM CLIENTE WHERE CODPRAZO = :PPRAZO"), codPrazo.trimmed());
  } catch (const EErro&) {
    // Answering true on failure keeps an unreadable customer table from looking like a term
    // without customers.
    return true;
  }
}

bool TPrazoPagamentoBO::FPrazoComCartao(const QString& codPrazo)
{
  if (!FTemCampo(QStringLiteral("CARTCON"), QStringLiteral("CODPRAZO"))) return false;
  return FTemLinha(QStringLiteral("SELECT FIRST 1 CODIGO FROM CARTCON WHERE CODPRAZO = :PPRAZO"), codPrazo.trimmed());
}

// Builds one line per group that has rows, such as "Clientes: 00012 - NAME, 00015 - NAME.", under
// a common heading. Each query stops at ten rows, so the text is a sample and not a full count.
QString TPrazoPagamentoBO::FMotivoNaoDesativa(const QString& codPrazo)
{
  // Each group: heading, the query of up to ten (code, name) rows.
  struct TGrupo {
    // Cards and agreements share CARTCON and are told apart by TIPO, 2 and 1, hence two groups on
    // one table.
    QString cabecalho;
    QString tabela;
    QString sql;
    QStringList colunas; // besides CODPRAZO
  };
  const QList<TGrupo> grupos = {
    {QStringLiteral("Cartões: "), QStringLiteral("CARTCON"),
     QStringLiteral("SELECT FIRST 10 CODIGO, NOME FROM CARTCON WHERE TIPO = 2 AND CODPRAZO = :PPRAZO ORDER BY CODIGO"),
     {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("TIPO")}},
    {QStringLiteral("Convenios: "), QStringLiteral("CARTCON"),
     QStringLiteral("SELECT FIRST 10 CODIGO, NOME FROM CARTCON WHERE TIPO = 1 AND CODPRAZO = :PPRAZO ORDER BY CODIGO"),
     {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("TIPO")}},
    {QStringLiteral("Financeiras: "), QStringLiteral("FINANCEIRA"),
     QStringLiteral("SELECT FIRST 10 CODFINANCEIRA, DESCRICAO FROM FINANCEIRA WHERE CODPRAZO = :PPRAZO "
                    "ORDER BY CODFINANCEIRA"),
     {QStringLiteral("CODFINANCEIRA"), QStringLiteral("DESCRICAO")}},
    {QStringLiteral("Clientes: "), QStringLiteral("CLIENTE"),
     QStringLiteral("SELECT FIRST 10 CODCLIENTE, NOME FROM CLIENTE WHERE CODPRAZO = :PPRAZO ORDER BY CODCLIENTE"),
     {QStringLiteral("CODCLIENTE"), QStringLiteral("NOME")}},
  };
  QString texto;
  for (const TGrupo& g : grupos) {
    // A table the updates have only begun (FINANCEIRA may carry the term
    // before its own code and name) has nothing to list yet.
    if (!FTemCampo(g.tabela, QStringLiteral("CODPRAZO")) ||
        !std::all_of(g.colunas.cbegin(), g.colunas.cend(), [&](const QString& c) { return FTemCampo(g.tabela, c); }))
      continue;
    TConsulta q(m_cn);
    q.setSQL(g.sql);
    q.ParamByName(QStringLiteral("PPRAZO")).setAsString(codPrazo.trimmed());
    q.Open();
    if (q.IsEmpty()) continue;
    QStringList itens;
    for (q.First(); !q.Eof(); q.Next())
      itens << q.Fields(0).AsString().trimmed() + QStringLiteral(" - ") + q.Fields(1).AsString().trimmed();
    texto += g.cabecalho + itens.join(QStringLiteral(", ")) + QStringLiteral(".\n");
  }
  // No group produced a line, so the empty text tells the caller the term may be deactivated.
  if (texto.isEmpty()) return {};
  return QStringLiteral("O prazo não pode ser desativado pois está vinculado a cartões, clientes, financeiras e/ou "
                        "convênios. \n") +
         texto;
}
