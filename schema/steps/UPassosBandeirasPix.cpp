/*
 * Seeds the card brands and the ACBr PIX wallets and adds one stock column to a configurable
 * listing. The two seeds hand their insert loops to bp_emUmaTransacao, which owns the transaction,
 * the error report and the recording of the step. Their inserts skip rows already present, so a
 * step can run again over a filled table. The listing column goes through PExecutaPassoComDetalhe
 * from UPassosCTe400 instead, with no transaction opened here.
 */
#include "schema/steps/UPassosBandeirasPix.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UPassosCTe400.h"

const QString kPassoBandeirasCartao = QStringLiteral("ATUALIZA BANDEIRA OPERADORA CARTAO");
const QString kPassoPixAcbr = QStringLiteral("ATUALIZA PIX ACBR CARTEIRA DIGITAL");
const QString kPassoVarCoRelFrlEstPr2 = QStringLiteral("ATUALIZA VARCOREL FORM FRLESTPR 2");

namespace {

// The work in the object's transaction, committed at its end; a failure
// rolls all of it back and is reported under the step's name.
void bp_emUmaTransacao(TUtilsAtualizaBD& m, const QString& nome, bool grava, const std::function<void()>& trabalho)
{
  m.PInformaProgresso(nome, 0);
  try {
    m.PIniciaTransacao(1);
    // The queries are locals of the work function, so they are destroyed before the commit.
    trabalho();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    // An EErro from the rollback itself is swallowed, so the report below still carries the error
    // that stopped the work.
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(nome, "Exceção: " + e.mensagem());
    return;
  }
  m.PGravaScript(nome, grava);
}

void bp_bandeiras(TUtilsAtualizaBD& m)
{
  // The position decides the code, so the order is part of the data: Visa gets 01 and Ticket, the
  // 27th name, gets 27. A new name goes at the end, together with a higher bound in the loop
  // below.
  static const char* const kNomes[] = {
    "Visa",       "Mastercard", "American Express", "Sorocred", "Diners Club", "Elo",         "Hipercard",
    "Aura",       "Cabal",      "Alelo",            "Banes Card", "CalCard",   "Credz",       "Discover",
    "GoodCard",   "GreenCard",  "Hiper",            "JcB",      "Mais",        "MaxVan",      "Policard",
    "RedeCompras", "Sodexo",    "ValeCard",         "Verocheque", "VR",        "Ticket"};
  TConsulta q(m.conexao());
  // RDB$DATABASE has a single row, so the SELECT yields one row to insert or none. The casts give
  // Firebird a type for parameters standing alone in a select list.
  q.setSQL(QStringLiteral("INSERT INTO BANDEIRAOPERCART (TBAND, OPERADORA, ATIVO) SELECT CAST(:PTBAND AS VARCHAR(2)), "
                          "CAST(:POPERADORA AS VARCHAR(60)), CAST(:ATIVO AS CHAR(1)) FROM RDB$DATABASE WHERE NOT EXISTS "
                          "(SELECT 1 FROM BANDEIRAOPERCART B WHERE B.TBAND = :PEXISTE)"));
  auto insere = [&q](const QString& codigo, const QString& operadora) {
    q.ParamByName("PTBAND").setAsString(codigo);
    q.ParamByName("POPERADORA").setAsString(operadora);
    q.ParamByName("ATIVO").setAsString(QStringLiteral("S"));
    q.ParamByName("PEXISTE").setAsString(codigo);
    q.ExecSQL();
  };
  for (int i = 0; i < 27; ++i)
    insere(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), QString::fromLatin1(kNomes[i]));
  insere(QStringLiteral("99"), QStringLiteral("Outros"));
}

void bp_carteiras(TUtilsAtualizaBD& m)
{
  static const char* const kCarteiras[] = {"Ailos",        "Banco do Brasil", "Inter",    "Itaú",    "Bradesco",
                                           "Cielo",        "Gerencianet",     "Matera",   "Mercado Pago", "PagSeguro",
                                           "PixPDV",       "Santander",       "Shipay",   "Sicoob",  "Sicredi"};
  TConsulta q(m.conexao());
  // Rows with another ACBR value do not count as present, so a wallet of the same description
  // under another integration does not stop the insert.
  q.setSQL(QStringLiteral("INSERT INTO CARTEIRADIGITAL (DESCRICAO, MQP, PENSEBANK, SITEF, ACBR, ATIVO) SELECT "
                          "CAST(:PDESCRICAO AS VARCHAR(60)), 0, 0, 0, 1, CAST(:ATIVO AS INTEGER) FROM RDB$DATABASE WHERE "
                          "NOT EXISTS (SELECT 1 FROM CARTEIRADIGITAL C WHERE C.ACBR = 1 AND UPPER(C.DESCRICAO) = "
                          "UPPER(CAST(:PEXISTE AS VARCHAR(60))))"));
  for (const char* c : kCarteiras) {
    // UTF-8 keeps the accent of Itaú, which the Latin-1 reading used for the brands would turn
    // into two characters.
    const QString descricao = QString::fromUtf8(c);
    q.ParamByName("PDESCRICAO").setAsString(descricao);
    q.ParamByName("ATIVO").setAsString(descricao == QLatin1String("Banco do Brasil") ? "1" : "0");
    q.ParamByName("PEXISTE").setAsString(descricao);
    q.ExecSQL();
  }
  TConsulta u(m.conexao());
  // Runs after the loop so that it reaches Mercado Pago, which is inserted with ATIVO 0. It does
  // not look at ACBR, so a wallet with one of these descriptions that had been switched off
  // becomes active again.
  u.setSQL(QStringLiteral("UPDATE CARTEIRADIGITAL SET CARTEIRADIGITAL.ATIVO = 1 WHERE DESCRICAO IN ('Pix Offline', "
                          "'PenseBank', 'Pix SiTef', 'Mercado Pago')"));
  u.ExecSQL();
}

} // namespace

void PAtualizaBandeirasCartao(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  bp_emUmaTransacao(m, nome, grava, [&m] { bp_bandeiras(m); });
}

void PAtualizaPixAcbr(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  // The wallets' numbers come from their generator (made first when missing,
  // outside the seed's transaction).
  if (!m.FVerificaExiste(QStringLiteral("GEN_CARTEIRADIGITAL_ID"), {}, tvGenerator)) {
    // The handler of bp_emUmaTransacao does not cover this call, so a failure is reported here and
    // the seed is not attempted.
    try {
      PIdentidadePasso(m, QStringLiteral("CARTEIRADIGITAL"), QStringLiteral("ID"),
                       QStringLiteral("GEN_CARTEIRADIGITAL_ID"), QStringLiteral("CARTEIRADIGITAL_BI0"), true);
    } catch (const EErro& e) {
      m.PReportaErro(nome, "Exceção: " + e.mensagem());
      return;
    }
  }
  bp_emUmaTransacao(m, nome, grava, [&m] { bp_carteiras(m); });
}

void PAtualizaVarCoRelFrlEstPr2(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  PExecutaPassoComDetalhe(m, nome, grava, QStringLiteral("Atualiza campos da varcorel"), QStringLiteral("Exceção: "),
                          [&m] {
                            m.PAtualizaVarCoRel(QStringLiteral("PRODUTO"), QStringLiteral("ESTOQUEDISPONIVEL"),
                                                QStringLiteral("FRLESTPR"), QStringLiteral("Est. Disponivel"), 12,
                                                QStringLiteral("###,##0.00"), true,
                                                QStringLiteral("MF_ESTOQUEDISPONIVEL"), false);
                          });
}
