/*
 * Copies one customer between two databases and keeps the pointer to the second connection.
 * FConexaoFiscalDisponivel tests whether that connection can be used, while Exportar works with
 * the two connections passed to it and never reads the stored one. Both close the tested or
 * written connection through the same guard object. The column list comes from the destination
 * table, so its layout decides what is copied.
 */
#include "parties/clientes/regras/UExportacaoCliente.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"

#include <QStringList>

namespace {

// The pointer is not owned here: nothing in this code deletes it, so the connection must outlive
// its use.
TConexaoBanco* g_conexaoFiscalExportacao = nullptr;

const QString kClientePorCodigoExportacao =
  QStringLiteral("select * from Cliente where CodCliente = :PCodCliente");

// Closes the connection when the export leaves, however it leaves.
struct TFechaConexaoExportacao {
  TConexaoBanco* conexao;
  ~TFechaConexaoExportacao() { conexao->desconectar(); }
};

} // namespace

void TExportacaoCliente::setConexaoFiscal(TConexaoBanco* conexao) { g_conexaoFiscalExportacao = conexao; }

TConexaoBanco* TExportacaoCliente::ConexaoFiscal() { return g_conexaoFiscalExportacao; }

bool TExportacaoCliente::FConexaoFiscalDisponivel(TConexaoBanco* principal)
{
  TConexaoBanco* fiscal = g_conexaoFiscalExportacao;
  if (!fiscal || fiscal == principal) return false;
  // Two connection objects may name the same database, so the paths are compared too, trimmed and
  // with regard to case.
  if (principal && fiscal->caminhoBanco().trimmed() == principal->caminhoBanco().trimmed()) return false;
  try {
    // The guard exists before the connection is opened, so a failed opening is cleaned up as well.
    // The return value is worked out before the guard closes the connection, which is why
    // conectado() can still answer true.
    const TFechaConexaoExportacao fecha{fiscal};
    fiscal->conectar();
    return fiscal->conectado();
  } catch (const EErro&) {
    return false;
  }
}

void TExportacaoCliente::Exportar(TConexaoBanco* origem, TConexaoBanco* destino, const QString& codCliente)
{
  // The source row is sought first; an unknown code ends the export before the destination is
  // touched.
  TConsulta cliente(origem);
  cliente.setSQL(kClientePorCodigoExportacao);
  cliente.ParamByName(QStringLiteral("PCodCliente")).setAsString(codCliente);
  cliente.Open();
  if (cliente.IsEmpty()) throw EErro(QStringLiteral("Cliente %1 não encontrado.").arg(codCliente));

  // Local objects are destroyed in reverse order, so the queries and the transaction declared
  // below end before this guard closes their connection.
  const TFechaConexaoExportacao fecha{destino};
  destino->desconectar();
  destino->conectar();
  TTransacao transacao(destino);
  TConsulta remoto(destino);
  remoto.setSQL(kClientePorCodigoExportacao);
  remoto.ParamByName(QStringLiteral("PCodCliente")).setAsString(codCliente);
  remoto.Open();
  const bool novo = remoto.IsEmpty();
  // An open query knows its columns even with no rows, so the list is available for a new customer
  // too.
  const QStringList colunas = remoto.nomesCampos();
  remoto.Close();

  QStringList atribuicoes, parametros;
  for (const QString& coluna : colunas) {
    // Checked for all columns before the writing statement is built, so a missing column leaves
    // the destination row unchanged.
    if (!cliente.FindField(coluna)) throw EErro(QStringLiteral("Cliente: campo '%1' não encontrado.").arg(coluna));
    parametros << QLatin1Char(':') + coluna;
    atribuicoes << coluna + QStringLiteral(" = :") + coluna;
  }
  TConsulta grava(destino);
  // With columns A and B the insert reads "insert into Cliente (A,B) values (:A,:B)" and the
  // update sets "A = :A,B = :B".
  grava.setSQL(novo ? QStringLiteral("insert into Cliente (%1) values (%2)").arg(colunas.join(u','), parametros.join(u','))
                    : QStringLiteral("update Cliente set %1 where CodCliente = :PCodClienteExportado").arg(atribuicoes.join(u',')));
  for (const QString& coluna : colunas) grava.ParamByName(coluna).setValue(cliente.FieldByName(coluna).Value());
  // The key of the condition has a parameter name of its own because the destination's columns
  // already take parameters named after themselves.
  if (!novo) grava.ParamByName(QStringLiteral("PCodClienteExportado")).setAsString(codCliente);
  grava.ExecSQL();
  transacao.confirmar();
}
