#include "schema/steps/UClienteContatos.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizacaoBaseDados.h"

namespace {

const QString kTabelaContatosCliente = QStringLiteral("CLIENTECONTATOS");

} // namespace

QString FCorpoClienteContatosBi0()
{
  return QStringLiteral("BEGIN\r"
                        "  SELECT COALESCE(MAX(CODCLIENTECONTATOS), 0) + 1\r"
                        "    FROM CLIENTECONTATOS\r"
                        "   WHERE CODCLIENTE = NEW.CODCLIENTE\r"
                        "    INTO NEW.CODCLIENTECONTATOS;\r"
                        "END");
}

void PConverteClienteContatosAnterior(TAtualizacaoBaseDados& m, const QString&, bool)
{
  // Each statement reports its own failure; the dictionary's check follows
  // whatever happened here.
  try {
    if (!m.FVerificaExiste({}, kTabelaContatosCliente, tvTabela)) return;
    if (!m.FVerificaExiste(QStringLiteral("CODCONTATO"), kTabelaContatosCliente, tvCampo)) return;
    const QString titulo = QStringLiteral(" Erro ao converter a tabela ClienteContatos");
    if (!m.FVerificaExiste(QStringLiteral("CODCLIENTECONTATOS"), kTabelaContatosCliente, tvCampo))
      m.PExecutaSQL(QStringLiteral("ALTER TABLE CLIENTECONTATOS ADD CODCLIENTECONTATOS INTEIRO"), titulo, false);
    m.PExecutaSQL(QStringLiteral("UPDATE CLIENTECONTATOS SET CODCLIENTECONTATOS = CODCONTATO "
                                 "WHERE COALESCE(CODCLIENTECONTATOS, 0) < 1"),
                  titulo, false);
    const QString chave = m.FNomeChavePrimaria(kTabelaContatosCliente);
    if (!chave.isEmpty())
      m.PExecutaSQL(QStringLiteral("ALTER TABLE CLIENTECONTATOS DROP CONSTRAINT ") + chave, titulo, false);
    // CODCONTATO, which says the conversion is still to be done, goes last:
    // a run cut short before it converts again (nothing left to number) and
    // takes the rest.
    for (const char* coluna : {"NOME", "FONE", "CODCONTATO"})
      m.PExcluiCampo(kTabelaContatosCliente, QString::fromLatin1(coluna));
  } catch (const EErro&) {
  }
}

void PCriaObjetosClienteContatos(TAtualizacaoBaseDados& m, const QString&, bool)
{
  try {
    if (!m.FVerificaExiste({}, kTabelaContatosCliente, tvTabela)) return;
    if (m.FVerificaExiste(QStringLiteral("CLIENTECONTATOS_BI0"), kTabelaContatosCliente, tvTrigger)) return;
    m.fbAtualizaTrigger(kTabelaContatosCliente, QStringLiteral("CLIENTECONTATOS_BI0"), ttBeforeInsert,
                        FCorpoClienteContatosBi0());
  } catch (const EErro&) {
  }
}
