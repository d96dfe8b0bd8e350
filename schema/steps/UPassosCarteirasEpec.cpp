/*
 * Adds two digital wallets and registers the schema files and homologation address of the EPEC
 * event. The three public steps each hand a lambda to cep_passo, which runs it, records the step
 * on success and reports an error under the step's own title. Since a failed step stays pending,
 * the bodies are written to be repeated: wallets and schema files are looked up before they are
 * inserted, and the remaining statements are plain updates that give the same result twice.
 */
#include "schema/steps/UPassosCarteirasEpec.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include <functional>

const QString kPassoPixOffline = QStringLiteral("ATUALIZA PIX OFFLINE CARTEIRA DIGITAL");
const QString kPassoPenseBank = QStringLiteral("ATUALIZA PENSEBANK CARTEIRA DIGITAL");
const QString kPassoXsdsEpec = QStringLiteral("ATUALIZA REGISTROS XSDS WS EPEC");

namespace {

// The wallet inserted unless one of the same name in any case is there. The
// table's identity trigger numbers it; where the database has none yet, it
// takes the number after the highest.
void cep_carteira(TUtilsAtualizaBD& m, const QString& descricao, const QString& colunas, const QString& valores)
{
  // The name looked up here is given apart from the one inside valores. The two must agree, or a
  // repeated run would not find its own row and would insert the wallet again.
  if (FExisteLinha(m, QStringLiteral("SELECT CARTEIRADIGITAL.ID FROM CARTEIRADIGITAL WHERE UPPER(CARTEIRADIGITAL.DESCRICAO) = "
                                     "UPPER(:DESCRICAO)"),
                   {{QStringLiteral("DESCRICAO"), descricao}}))
    return;
  // Both fragments go into the SQL as they are, so columns and values must match in number and
  // order. Without the trigger, a highest ID of 18 gives 19, and an empty table gives 1 because
  // MAX still returns one row, whose null COALESCE turns into 0.
  const QString sql =
    m.FVerificaExiste(QStringLiteral("CARTEIRADIGITAL_BI0"), QStringLiteral("CARTEIRADIGITAL"), tvTrigger)
      ? "INSERT INTO CARTEIRADIGITAL (" + colunas + ") VALUES (" + valores + ")"
      : "INSERT INTO CARTEIRADIGITAL (ID, " + colunas + ") SELECT COALESCE(MAX(ID), 0) + 1, " + valores +
          " FROM CARTEIRADIGITAL";
  m.PExecutaSQL(sql, QStringLiteral("Erro ao atualizar a tabela CARTEIRADIGITAL"), false);
}

// The number is read, not reserved: it has to be asked for again after each insert, or the next
// file would get the same one.
int cep_proximoIdNFeXsd(TUtilsAtualizaBD& m)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT MAX(IDNFEXSD) AS IDNFEXSD FROM PARANFEXSD"));
  q.Open();
  return q.Fields(0).AsInteger() + 1;
}

// With no MATCHING clause, Firebird matches on the primary key, here IDNFEXSD. A number already in
// use would therefore overwrite that row instead of failing, so the caller passes a fresh one.
void cep_insereNFeXsd(TUtilsAtualizaBD& m, int id, const QString& tipoArquivo, const QString& versaoXml,
                      const QString& nomeArquivo, int ordem)
{
  PExecutaComTitulo(m,
                    QStringLiteral("UPDATE OR INSERT INTO PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, "
                                   "VERSAOXML) VALUES (:pIdNfeXsd, :pTipoArquivo, :pOrdem, :pNomeArquivo, :pVersaoXml)"),
                    {{QStringLiteral("pIdNfeXsd"), QString::number(id)},
                     {QStringLiteral("pTipoArquivo"), tipoArquivo},
                     {QStringLiteral("pOrdem"), QString::number(ordem)},
                     {QStringLiteral("pNomeArquivo"), nomeArquivo},
                     {QStringLiteral("pVersaoXml"), versaoXml}},
                    QStringLiteral("Erro ao atualizar a tabela PARANFEXSD"));
}

void cep_xsdsEpec(TUtilsAtualizaBD& m)
{
  const char* const arquivos[] = {"leiauteEPEC_v1.00.xsd", "envEPEC_v1.00.xsd", "retEnvEPEC_v1.00.xsd",
                                  "procEPEC_v1.00.xsd", "EPEC_v1.00.xsd"};
  int ordem = 0;
  for (const char* a : arquivos) {
    // Counted before the lookup, so that a skipped file still uses up its place: with the first
    // two files present, the third is inserted with ORDEM 3, not 1.
    ++ordem;
    const QString arquivo = QString::fromLatin1(a);
    // A file already listed (a repetition after a failure further on) keeps
    // its row: no second set of the five.
    if (FExisteLinha(m,
                     QStringLiteral("SELECT 1 FROM PARANFEXSD WHERE TIPOARQUIVO = 'EPC' AND NOMEARQUIVO = :ARQUIVO AND "
                                    "VERSAOXML = '1.00'"),
                     {{QStringLiteral("ARQUIVO"), arquivo}}))
      continue;
    cep_insereNFeXsd(m, cep_proximoIdNFeXsd(m), QStringLiteral("EPC"), QStringLiteral("1.00"), arquivo, ordem);
  }
  // Runs even when all five files were already listed, and covers the whole table as there is no
  // WHERE.
  m.PExecutaSQL(QStringLiteral("UPDATE ParaNFe Set AtualizouXSD = 'N' "),
                QString::fromUtf8("Erro ao atualizar o parâmetro ATUALIZOUXSD"), false);
  // Changes the address of rows that exist; where none matches state, type and environment,
  // nothing is inserted.
  PExecutaComTitulo(m,
                    QStringLiteral("UPDATE PARANFEWS SET PARANFEWS.URLWS = :URL WHERE PARANFEWS.UFWS = 'SN' AND "
                                   "PARANFEWS.TIPOWS = '8' AND PARANFEWS.TIPOAMB = '2'"),
                    {{QStringLiteral("URL"),
                      FUrlHttpsAtualizacao(QStringLiteral("NFE.SN.H"),
                                           QStringLiteral("/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx"))}},
                    QStringLiteral("Erro ao atualizar PARANFEWS.URLWS DO EPEC HOMOLOGACAO"));
}

// The step's body under its own error title: reported and swallowed, the
// step stays pending.
void cep_passo(TUtilsAtualizaBD& m, const QString& nome, bool grava, const QString& titulo,
               const std::function<void()>& corpo)
{
  try {
    corpo();
    // Placed after the body so that an EErro skips it.
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(titulo, " Exceção: " + e.mensagem());
  }
}

} // namespace

void PAtualizaPixOffline(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  cep_passo(m, nome, grava, QStringLiteral("Houve um erro ao atualizar o Pix Offline."), [&m] {
    cep_carteira(m, QStringLiteral("Pix Offline"), QStringLiteral("DESCRICAO,WEB,DESKTOP,MQP"),
                 QStringLiteral("'Pix Offline',0,0,0"));
    // Done on each run, whether or not the wallet was just inserted. Bank 001, branch 1234 and
    // account 5678 give a description ending in "001 / 1234 / 5678".
    if (m.FVerificaExiste(QStringLiteral("DESCRICAOCARTEIRA"), QStringLiteral("CONFIGCARTEIRADIGITAL"), tvCampo))
      m.PExecutaSQL(QStringLiteral("UPDATE CONFIGCARTEIRADIGITAL C SET C.DESCRICAOCARTEIRA = 'PIX MERCADO PAGO - '||"
                                   "C.BANCO||' / '||C.AGENCIA||' / '||C.CONTA WHERE C.IDCARTEIRADIGITAL = 8"),
                    QString::fromUtf8("Erro ao atualizar a configuração do Pix Mercado Pago"), false);
  });
}

void PAtualizaPenseBank(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  cep_passo(m, nome, grava, QStringLiteral("Houve um erro ao atualizar a carteira digital PenseBank."), [&m] {
    cep_carteira(m, QStringLiteral("PenseBank"), QStringLiteral("DESCRICAO, WEB, DESKTOP, MQP, PENSEBANK"),
                 QStringLiteral("'PenseBank',0,0,0,1"));
  });
}

void PAtualizaXsdsEpec(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  cep_passo(m, nome, grava, QStringLiteral("Houve um erro ao atualizar as tabelas envolvidas no EPEC."),
            [&m] { cep_xsdsEpec(m); });
}
