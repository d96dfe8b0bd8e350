#include "schema/steps/UChavePedidoSequencia.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UEstadosGuardados.h"
#include "schema/UUtilsAtualizaBD.h"

bool FPossuiChavePrimaria(TConexaoBanco* conexao, const QString& tabela)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE UPPER(RDB$RELATION_NAME) = :TABELA "
                          "AND UPPER(RDB$CONSTRAINT_TYPE) = 'PRIMARY KEY'"));
  q.ParamByName(QStringLiteral("TABELA")).setAsString(tabela.trimmed().toUpper());
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

TIntegracaoSuspensa::TIntegracaoSuspensa(TUtilsAtualizaBD& m) : m_m(m)
{
  if (!m.FVerificaExiste(QStringLiteral("INTEGGERAL"), QStringLiteral("PARATLM"), tvCampo))
    m.fbAtualizaCampo(QStringLiteral("PARATLM"), QStringLiteral("INTEGGERAL"), QStringLiteral("INTEIRO"), {},
                      QStringLiteral("0"));
  // The value found is written down before the switch, so that a run cut
  // short in between leaves it for the next run to put back (a value already
  // written down is the one from before the update).
  const bool anota = estados_atualizacao::FTabelaExiste(m.conexao());
  bool guardado = false;
  const QString anterior = anota ? estados_atualizacao::FValorGuardado(m.conexao(), QStringLiteral("PARATLM"),
                                                                         QStringLiteral("INTEGGERAL"), &guardado)
                                 : QString();
  if (guardado) {
    m_valor = anterior.toInt();
  } else {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT FIRST 1 INTEGGERAL FROM PARATLM"));
    q.Open();
    m_valor = q.IsEmpty() ? 1 : q.Fields(0).AsInteger();
    q.Close();
    if (anota)
      estados_atualizacao::PGuardaValor(m.conexao(), QStringLiteral("PARATLM"), QStringLiteral("INTEGGERAL"),
                                        QString::number(m_valor));
  }
  m.PExecutaSQL(QStringLiteral("UPDATE PARATLM SET PARATLM.INTEGGERAL = 1"),
                QStringLiteral("Ocorreu um erro ao tentar desabilitar a integração."), false);
  m_suspensa = true;
}

TIntegracaoSuspensa::~TIntegracaoSuspensa()
{
  if (!m_suspensa) return;
  try {
    TConexaoBanco* cn = m_m.conexao();
    // What the failed work left open goes first: the switch is put back alone.
    if (cn->emTransacao()) cn->cancelar();
    m_m.PExecutaSQL(QStringLiteral("UPDATE PARATLM SET PARATLM.INTEGGERAL = ") + QString::number(m_valor),
                    QStringLiteral("Remarque a tabela PRODUTO, caso ela fizer parte da integração Offiline"), false);
    if (estados_atualizacao::FTabelaExiste(cn))
      estados_atualizacao::PEsqueceValor(cn, QStringLiteral("PARATLM"), QStringLiteral("INTEGGERAL"));
  } catch (const EErro&) {
    // reported by PExecutaSQL
  }
}

namespace {

const char* const kGatilhoSequencia =
  "CREATE OR ALTER TRIGGER PEDIDOI_BI0 FOR PEDIDOI ACTIVE BEFORE INSERT POSITION 0\r"
  "AS\r"
  "DECLARE VARIABLE S INTEGER;\r"
  "BEGIN\r"
  "  IF (NEW.SEQUENCIA IS NOT NULL) THEN EXIT;\r"
  "  SELECT MAX(SEQUENCIA) FROM PEDIDOI WHERE CODEMPRESA = NEW.CODEMPRESA AND TIPOPEDIDO = NEW.TIPOPEDIDO\r"
  "     AND CODPEDIDO = NEW.CODPEDIDO AND CODCLIENTE = NEW.CODCLIENTE INTO :S;\r"
  "  IF (S IS NULL) THEN NEW.SEQUENCIA = 1; ELSE NEW.SEQUENCIA = S + 1;\r"
  "END";

// The columns of the table's key when it is PK_<tabela> (none without a key,
// and none when the key has another name).
QStringList camposDaChave(TUtilsAtualizaBD& m, const QString& tabela)
{
  if (!FPossuiChavePrimaria(m.conexao(), tabela)) return {};
  return m.FCamposDoIndice("PK_" + tabela);
}

} // namespace

void PAtualizaChavePedidoComSequencia(TUtilsAtualizaBD& m)
{
  m.fbAtualizaEstruturaCampo(QStringLiteral("PEDIDOI"), QStringLiteral("SEQUENCIA"), QStringLiteral("INTEIRO"), {}, {},
                             false, {}, {});
  m.PExecutaSQL(QString::fromLatin1(kGatilhoSequencia), QStringLiteral("Criação da trigger do campo Sequencia PedidoI"),
                true);
  const TIntegracaoSuspensa integracao(m);
  m.PExecutaSQL(QStringLiteral("UPDATE PEDIDOI SET SEQUENCIA = 0 WHERE SEQUENCIA IS NULL"),
                QStringLiteral("Atualização do campo Sequencia PedidoI"), false);
  const QStringList item = {"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODPROD", "CODGRADE", "SEQUENCIA"};
  const QStringList cabecalho = {"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO"};
  const QStringList atualItem = camposDaChave(m, QStringLiteral("PEDIDOI"));
  const QStringList atualCabecalho = camposDaChave(m, QStringLiteral("PEDIDOC"));
  const bool itemOk = !atualItem.isEmpty() && TUtilsAtualizaBD::FListaContemTodos(atualItem, item);
  const bool cabecalhoOk = !atualCabecalho.isEmpty() && TUtilsAtualizaBD::FListaContemTodos(atualCabecalho, cabecalho);
  if (itemOk && cabecalhoOk) return;
  // Both keys are made to stand on the wanted columns: each is added when
  // missing and made again when it stands on others. A key of another name
  // stays, and the new one then fails (reported by the helper).
  m.fbAtualizaEstruturaConstraint(QStringLiteral("PK"), QStringLiteral("PK_PEDIDOI"), item.join(','),
                                  QStringLiteral("PEDIDOI"), {}, {}, true);
  m.fbAtualizaEstruturaConstraint(QStringLiteral("PK"), QStringLiteral("PK_PEDIDOC"), cabecalho.join(','),
                                  QStringLiteral("PEDIDOC"), {}, {}, true);
}
