/*
 * Decides whether a customer may be deleted and carries out the deletion or, instead, the
 * deactivation. ImpedimentoExclusao gives the reason for a refusal beforehand, without a lock;
 * Excluir locks the row and makes the same checks again inside its transaction. Both writing
 * methods follow one pattern: lock, change, record for integration and audit, commit, and on any
 * exception cancel and pass it on. The integration record reads the customer's row, which fixes
 * its place among the steps.
 */
#include "parties/clientes/regras/UGravacaoCliente.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UTexto.h"
#include "parties/clientes/regras/UGravacaoClienteApoio.h"

using namespace gravacaocliente;

namespace {

const QString kClienteJaExcluido =
  QStringLiteral("Este cliente já foi excluído por outro usuário.\rNenhum registro foi excluído.");

// The tables that keep rows of a customer, deleted with it; those outside
// the data dictionary only where the database has them.
const QStringList& tabelasDoCliente()
{
  // A table named here loses its rows of the customer at deletion. It is expected to have a
  // CODCLIENTE column, since Excluir skips a table without one.
  static const QStringList t = {"CLIENTECONTATOS", "COMPCLIE",     "COMPCLIENTE",  "FOTOCLIENTE",
                                "LOCAL_ENTREGA",   "FICHACADASTRAL", "CLIENTEOFTALMOLOGICO", "CLIENTEPLACA",
                                "CLIENTEPROM",     "PRODUTOAUT",   "CLIENTEAUT",   "DEPENDENTE"};
  return t;
}

} // namespace

bool TGravacaoCliente::fornecedorAssociado(const QString& codigo)
{
  return temLinha(FConexao, QStringLiteral("Select First 1 CodFornec From Fornece Where CodCliente = :PCODCLIENTE"),
                  {{QStringLiteral("PCODCLIENTE"), codigo}});
}

// Orders not cancelled, issued invoices (where NFSAIDC names the customer),
// receivable movements and credits.
bool TGravacaoCliente::possuiMovimentos(const QString& codigo)
{
  // Two forms of the code are in use: orders and invoices are sought with eight digits,
  // receivables and credits with the code as received. For "123" the first two look for "00000123"
  // and the last two for "123".
  const TValores oito = {{QStringLiteral("PCODCLIENTE"), FZeroEsquerda(codigo, 8)}};
  const TValores proprio = {{QStringLiteral("PCODCLIENTE"), codigo}};
  if (temLinha(FConexao, QStringLiteral("Select First 1 1 From PedidoC Where CodCliente = :PCODCLIENTE "
                                         "And Coalesce(Faturado, 'N') <> 'X'"),
               oito))
    return true;
  // The column is checked first because a query naming a missing column would fail instead of
  // finding nothing.
  if (FExisteCampo(FConexao, QStringLiteral("NFSAIDC"), QStringLiteral("CODCLIENTE"))
      && temLinha(FConexao, QStringLiteral("Select First 1 1 From NfSaidC Where CodCliente = :PCODCLIENTE"),
                  oito))
    return true;
  return temLinha(FConexao, QStringLiteral("Select First 1 1 From MoviRec Where CodCliente = :PCODCLIENTE"), proprio)
         || temLinha(FConexao, QStringLiteral("Select First 1 1 From Creditos Where CodCliente = :PCODCLIENTE"), proprio);
}

// The supplier link is tested first and so outranks movements when both exist. An error while
// looking for movements is not turned into an answer; it reaches the caller.
TGravacaoCliente::TImpedimento TGravacaoCliente::ImpedimentoExclusao(const QString& codCliente)
{
  // A link that cannot be looked up is taken as a link: the customer stays.
  try {
    if (fornecedorAssociado(codCliente)) return TImpedimento::FornecedorAssociado;
  } catch (const EErro&) {
    return TImpedimento::FornecedorAssociado;
  }
  return possuiMovimentos(codCliente) ? TImpedimento::Movimentos : TImpedimento::Nenhum;
}

void TGravacaoCliente::travaCliente(const QString& codigo, const QString& mensagemAusente)
{
  // An empty result means the row is gone. Otherwise the lock lasts until the transaction ends,
  // and the values read are not needed here.
  if (!travaLinha(FConexao, codigo)) throw EErro(mensagemAusente);
}

void TGravacaoCliente::Desativar(const QString& codCliente)
{
  TTransacaoCliente transacao(FConexao);
  try {
    travaCliente(codCliente, mensagemClienteExcluido());
    executa(FConexao, QStringLiteral("Update Cliente Set Ativo = 'N' Where CodCliente = :PCODCLIENTE"),
            {{QStringLiteral("PCODCLIENTE"), codCliente}});
    // Comes after the update, because gravaIntegracao reads the row back and has to find Ativo
    // already "N".
    gravaIntegracao(codCliente, QStringLiteral("A"));
    gravaAuditoria(codCliente, QStringLiteral("D"), QStringLiteral("Desativado cliente ") + codCliente);
    transacao.confirmar();
  } catch (...) {
    transacao.cancelar();
    throw;
  }
}

void TGravacaoCliente::Excluir(const QString& codCliente)
{
  TTransacaoCliente transacao(FConexao);
  try {
    // Held first, so that what is checked below holds until the commit.
    travaCliente(codCliente, kClienteJaExcluido);
    // The earlier answer of ImpedimentoExclusao may be out of date, so the checks are repeated
    // under the lock. Here a failed supplier look-up goes out as its own error and cancels the
    // deletion.
    if (fornecedorAssociado(codCliente)) throw EErro(MensagemFornecedorAssociado());
    // Movements have an exception type of their own, so a caller can tell this refusal from other
    // errors and offer to deactivate the customer.
    if (possuiMovimentos(codCliente)) throw EClienteComMovimentos();

    // The integration record is filled from the customer's row and must therefore be written
    // before that row is deleted.
    gravaIntegracao(codCliente, QStringLiteral("E"));
    gravaAuditoria(codCliente, QStringLiteral("E"), QString());
    for (const QString& tabela : tabelasDoCliente()) {
      if (!FExisteCampo(FConexao, tabela, QStringLiteral("CODCLIENTE"))) continue;
      // The contacts keep the code padded to eight.
      const QString chave = tabela == QLatin1String("CLIENTECONTATOS") ? codigoContato(codCliente) : codCliente;
      executa(FConexao, QStringLiteral("Delete From %1 Where CodCliente = :PCODCLIENTE").arg(tabela),
              {{QStringLiteral("PCODCLIENTE"), chave}});
    }
    // The customer goes last, after its dependent rows, so a foreign key from those tables would
    // find nothing left to protect.
    executa(FConexao, QStringLiteral("Delete From Cliente Where CodCliente = :PCODCLIENTE"),
            {{QStringLiteral("PCODCLIENTE"), codCliente}});
    transacao.confirmar();
  } catch (...) {
    transacao.cancelar();
    throw;
  }
}
