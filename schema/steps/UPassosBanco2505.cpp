/*
 * Runs the 25.05 step: a fixed sequence of database changes handed to the engine's PExecutaPasso,
 * which receives the step name and the recording flag with it. Identity work goes through one
 * helper that skips tables the database lacks, while parameters, report captions and the deletion
 * guard are written directly. The order matters in two places: the exception exists before the
 * trigger that raises it, and the platform address is checked before it is written. An error
 * raised in the body is not caught here, so it reaches PExecutaPasso and the remaining statements
 * do not run.
 */
#include "schema/steps/UPassosBanco2505.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UEnderecosAtualizacao.h"

const QString kPassoBanco2505 = QStringLiteral("ATUALIZANDO BANCO 25.05");
const QString kMensagemNaoExcluiParatlm =
  QStringLiteral("AÇÃO BLOQUEADA: Não é permitida a exclusão do registro de parâmetros. Por favor, entre em contato "
                 "com o suporte imediatamente e informe esta mensagem de erro!");

namespace {

// The identity of a table the database has: a row inserted without an ID
// (NULL or 0) takes the generator's next value, which starts at the highest
// ID already there.
void b2505_identidade(TUtilsAtualizaBD& m, const char* tabela, const char* trigger, const char* generator)
{
  const QString t = QString::fromLatin1(tabela);
  // A database without the table gets neither generator nor trigger, and the step goes on with the
  // next item.
  if (!m.FVerificaExiste({}, t, tvTabela)) return;
  PIdentidadePasso(m, t, QStringLiteral("ID"), QString::fromLatin1(generator), QString::fromLatin1(trigger), true);
}

void b2505_corpo(TUtilsAtualizaBD& m)
{
  if (m.FVerificaExiste({}, QStringLiteral("CREDITOS"), tvTabela))
    m.AtualizaTriggersOffline(QStringLiteral("CREDITOS"),
                              QStringLiteral("CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                                             "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, CODEMPRESAORIGEM"));
  b2505_identidade(m, "VALEPEDAGIOMDFE", "VALEPEDAGIOMDFE_BI0", "GEN_VALEPEDAGIOMDFE_ID");
  b2505_identidade(m, "PRODUTOPREDOMINANTEMDFE", "PRODUTOPREDOMINANTEMDFE_BI0", "GEN_PRODUTOPREDOMINANTEMDFE_ID");
  for (const char* chave : {"DATAVERSAOCTEEXE", "DATAVERSAOMDFEEXE"})
    PParaDivSeFaltar(m, QString::fromLatin1(chave), QStringLiteral("I"), QStringLiteral("CAMPODATE"), {}, true);
  const struct {
    const char* tabela;
    const char* campo;
    const char* descricao;
    int tamanho;
  } colunas[] = {
    {"PedidoC", "CodCliente", "Cod. Cliente", 10},
    {"PedidoC", "NomeCliente", "Nome Cliente", 60},
    {"MoviRec", "NomeCliente", "Nome Cliente", 60},
    {"NFSaidC", "NomeCliente", "Nome Cliente", 60},
  };
  for (const auto& c : colunas)
    m.PAtualizaVarCoRel(QString::fromLatin1(c.tabela), QString::fromLatin1(c.campo), QStringLiteral("FRLCOMIS"),
                        QString::fromLatin1(c.descricao), c.tamanho, {}, false, {}, false);
  // The exception comes first because Firebird refuses to compile a trigger that names an
  // exception it does not know.
  m.fbAtualizaException(QStringLiteral("ENAO_EXCLUI_PARATLM"), kMensagemNaoExcluiParatlm);
  // CREATE OR ALTER lets the step run again over an existing trigger. It fires before the delete,
  // so the raised exception cancels the statement and the row stays.
  m.PExecutaSQL(QStringLiteral("CREATE OR ALTER TRIGGER PARATLM_BD0 FOR PARATLM\r"
                               "ACTIVE BEFORE DELETE POSITION 0\r"
                               "AS\r"
                               "BEGIN\r"
                               "  EXCEPTION ENAO_EXCLUI_PARATLM;\r"
                               "END"),
                QStringLiteral("Falha ao criar trigger-exception na paratlm - Offline."), false);
  // The generator's name is not built from the table's name (CONFIGCARTDIGITAL against
  // CONFIGCARTEIRADIGITAL), so each call spells out all three names.
  b2505_identidade(m, "CONFIGCARTEIRADIGITAL", "CONFIGCARTEIRADIGITAL_BI0", "GEN_CONFIGCARTDIGITAL_ID");
  b2505_identidade(m, "PAGAMENTODIGITAL", "PAGAMENTODIGITAL_BI0", "GEN_PAGAMENTODIGITAL_ID");
  // The platform's address comes from the installation's settings and
  // replaces the one written before.
  const QString mqp = FEnderecoAtualizacao(QStringLiteral("MQP.URL")).trimmed();
  if (!mqp.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) || !FLinkWebValido(mqp))
    throw EErro(QStringLiteral("Endereço da plataforma MQP recusado (somente https)."));
  PExecutaComTitulo(m,
                    QStringLiteral("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES "
                                   "('MQP_URL', 'S', :URL) MATCHING (ID_DESCRICAO)"),
                    {{"URL", mqp}}, QStringLiteral("fbAtualizaDados TAB: PARADIV"));
  b2505_identidade(m, "TERMINAISMQP", "TERMINAISMQP_BI0", "GEN_TERMINAISMQP_ID");
  for (const char* chave : {"USA_PGRAVAMVGERAL_NA_NFCE", "PERMITEALTERARITEMABAIXAR"})
    PParaDivSeFaltar(m, QString::fromLatin1(chave), QStringLiteral("I"), QStringLiteral("CAMPOINTEGER"),
                     QStringLiteral("0"));
}

} // namespace

void PAtualizaBanco2505(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(nome, grava, [&m] { b2505_corpo(m); }, QStringLiteral("Script 25.05"));
}
