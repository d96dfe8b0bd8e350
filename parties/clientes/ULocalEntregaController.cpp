/*
 * Moves delivery places between the window's in-memory tables and the database. Loading puts the
 * default place first and the stored ones after it, each row with its own number; saving turns the
 * rows back into places and hands them to the DAO inside one transaction. The postal-code methods
 * query the local table or the web service and answer a blank code without asking either. They and
 * the save reword errors through one helper, while the loads let them pass as they come.
 */
#include "parties/clientes/ULocalEntregaController.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/consultas/UConsultaCep.h"
#include "core/controles/UDadosMemoria.h"
#include "core/funcoes/UTexto.h"
#include "core/sessao/UCidades.h"
#include "core/sessao/UCidadesBO.h"
#include "core/sessao/UEstados.h"
#include "core/sessao/UEstadosDao.h"
#include "params/URelancaErro.h"
#include "parties/clientes/UCep.h"
#include "parties/clientes/UCepDAO.h"
#include "parties/clientes/ULocalEntregaDao.h"

namespace {

// Asked for again at each operation, so no pointer to the connection is kept between calls.
TConexaoBanco* leConexao() { return TConexao::get()->getConexao(); }

// Being noreturn, it lets the catch blocks of methods that return a value end without a return
// statement. The text is the prefix, the message, CR and the class name.
[[noreturn]] void leRelancaComClasse(const EErro& e, const QString& prefixo = {})
{
  PRelancaComMensagem(e, prefixo + e.mensagem() + QStringLiteral("\r") + e.nomeClasse());
}

// A row of the places' table from a place.
QVariantMap leLinhaDoLocal(const TLocalEntrega& l, int gravado, int indice)
{
  // The keys must match the field names given by PDefineCamposLocaisEntrega. GRAVADO comes from
  // the parameter and not from l.Gravado, and each row starts as not deleted.
  return {{QStringLiteral("ID"), l.Id},
          {QStringLiteral("CODCLIENTE"), l.CodCliente},
          {QStringLiteral("DESCRICAO"), l.Descricao},
          {QStringLiteral("CEP"), l.CEP},
          {QStringLiteral("ENDERECO"), l.Endereco},
          {QStringLiteral("NUMERO"), l.Numero},
          {QStringLiteral("COMPLEMENTO"), l.Complemento},
          {QStringLiteral("BAIRRO"), l.Bairro},
          {QStringLiteral("ESTADO"), l.Estado},
          {QStringLiteral("CODCIDADE"), l.CodCidade},
          {QStringLiteral("CIDADE"), l.Cidade},
          {QStringLiteral("GRAVADO"), gravado},
          {QStringLiteral("CANCELADO"), 0},
          {QStringLiteral("INDICE"), indice}};
}

// The next ID of LOCAL_ENTREGA, from the generator its trigger uses.
int leProximoId(TConexaoBanco* conexao)
{
  // RDB$DATABASE has a single row, so one execution takes exactly one number. A Firebird generator
  // works outside transactions: a cancelled save leaves a gap, and two workstations never receive
  // the same number.
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT NEXT VALUE FOR GEN_LOCAL_ENTREGA_ID FROM RDB$DATABASE"));
  q.Open();
  return q.Fields(0).AsInteger();
}

// The place of a row of the places' table (the ten stored columns).
TLocalEntrega leLocalDaLinha(const TDadosMemoria& t, int linha)
{
  const auto texto = [&](const char* campo) { return t.valor(linha, QLatin1String(campo)).toString(); };
  // CIDADE, GRAVADO, CANCELADO and INDICE are not copied, since they serve the window and have no
  // column in LOCAL_ENTREGA; Cidade and Gravado keep their defaults here.
  TLocalEntrega l;
  l.Id = t.valor(linha, QStringLiteral("ID")).toInt();
  l.CodCliente = texto("CODCLIENTE");
  l.Descricao = texto("DESCRICAO");
  l.CEP = texto("CEP");
  l.Endereco = texto("ENDERECO");
  l.Numero = texto("NUMERO");
  l.Complemento = texto("COMPLEMENTO");
  l.Bairro = texto("BAIRRO");
  l.Estado = texto("ESTADO");
  l.CodCidade = texto("CODCIDADE");
  return l;
}

} // namespace

TLocalEntregaController* TLocalEntregaController::getInstancia()
{
  // Built on the first call and kept until the program ends; callers must not delete the pointer.
  static TLocalEntregaController instancia;
  return &instancia;
}

void TLocalEntregaController::PDefineCamposEstados(TDadosMemoria& t)
{
  t.fecha();
  t.adicionaCampo(QStringLiteral("ESTADO"), TTipoCampo::ftString, 2);
}

void TLocalEntregaController::PDefineCamposCidades(TDadosMemoria& t)
{
  // CODCIDADE and ESTADO have the same sizes here as in the places' table, so a city chosen from
  // this one fits there whole.
  t.fecha();
  t.adicionaCampo(QStringLiteral("CODCIDADE"), TTipoCampo::ftString, 5);
  t.adicionaCampo(QStringLiteral("CIDADE"), TTipoCampo::ftString, 60);
  t.adicionaCampo(QStringLiteral("ESTADO"), TTipoCampo::ftString, 2);
}

void TLocalEntregaController::PDefineCamposLocaisEntrega(TDadosMemoria& t)
{
  // The first ten fields are the ones leLocalDaLinha reads back for the save. The last four only
  // serve the window and the control of the save, so a new stored column has to be added here, in
  // leLinhaDoLocal and in leLocalDaLinha.
  t.fecha();
  t.adicionaCampo(QStringLiteral("ID"), TTipoCampo::ftInteger);
  t.adicionaCampo(QStringLiteral("CODCLIENTE"), TTipoCampo::ftString, 8);
  t.adicionaCampo(QStringLiteral("DESCRICAO"), TTipoCampo::ftString, 50);
  t.adicionaCampo(QStringLiteral("CEP"), TTipoCampo::ftString, 8);
  t.adicionaCampo(QStringLiteral("ENDERECO"), TTipoCampo::ftString, 60);
  t.adicionaCampo(QStringLiteral("NUMERO"), TTipoCampo::ftString, 5);
  t.adicionaCampo(QStringLiteral("COMPLEMENTO"), TTipoCampo::ftString, 60);
  t.adicionaCampo(QStringLiteral("BAIRRO"), TTipoCampo::ftString, 30);
  t.adicionaCampo(QStringLiteral("ESTADO"), TTipoCampo::ftString, 2);
  t.adicionaCampo(QStringLiteral("CODCIDADE"), TTipoCampo::ftString, 5);
  t.adicionaCampo(QStringLiteral("CIDADE"), TTipoCampo::ftString, 60);
  t.adicionaCampo(QStringLiteral("GRAVADO"), TTipoCampo::ftInteger);
  t.adicionaCampo(QStringLiteral("CANCELADO"), TTipoCampo::ftInteger);
  t.adicionaCampo(QStringLiteral("INDICE"), TTipoCampo::ftInteger);
}

bool TLocalEntregaController::existeCep(const QString& cep)
{
  if (cep.trimmed().isEmpty()) return false;
  try {
    // The connection is fetched inside the try, so an error in obtaining it is reworded like one
    // of the query.
    return TCepDAO(leConexao()).existeCep(cep);
  } catch (const EErro& e) {
    leRelancaComClasse(e);
  }
}

std::unique_ptr<TCep> TLocalEntregaController::buscarCep(const QString& cep)
{
  // A null result stands both for a blank code and for a code without a row, so the caller must
  // test it before use.
  if (cep.trimmed().isEmpty()) return nullptr;
  try {
    return TCepDAO(leConexao()).buscarCep(cep);
  } catch (const EErro& e) {
    leRelancaComClasse(e);
  }
}

std::vector<TCep> TLocalEntregaController::listarCep(const QString& cep)
{
  if (cep.trimmed().isEmpty()) return {};
  try {
    return TCepDAO(leConexao()).listarCep(cep);
  } catch (const EErro& e) {
    leRelancaComClasse(e);
  }
}

std::unique_ptr<TJSONConsultaCEP> TLocalEntregaController::consultarCepWeb(const QString& cep)
{
  // Only the digits of the code go into the service's path.
  const QString digitos = FSomenteNumeros(cep);
  // A code such as "12345-678" goes out as "12345678"; one with no digit at all, such as "abc",
  // ends here without a request.
  if (digitos.isEmpty()) return nullptr;
  try {
    return TCEPService::getInstancia()->ConsultarCEP(digitos);
  } catch (const EErro& e) {
    leRelancaComClasse(e, QStringLiteral("O CEP não está cadastrado no Sistema e não foi\rencontrado na Web! Favor "
                                       "realizar o cadastro do\rCEP em Cadastro -> Clientes -> CEP.\r\r"));
  }
}

void TLocalEntregaController::carregarEstados(TDadosMemoria* cdsEstados)
{
  if (!cdsEstados) return;
  // The fields are created only when the table is not active; an open table keeps its own and only
  // loses its rows.
  if (!cdsEstados->Active()) PDefineCamposEstados(*cdsEstados);
  // The rows go before the query runs, so an error in Listar leaves the table empty and not with
  // the old states.
  cdsEstados->limpa();
  const std::unique_ptr<TColEstados> estados = TEstadosDao(leConexao()).Listar();
  if (!estados) return;
  for (int i = 0; i < estados->Count(); ++i)
    cdsEstados->adiciona({{QStringLiteral("ESTADO"), estados->Items(i)->GetEstado()}});
}

void TLocalEntregaController::carregarCidades(TDadosMemoria* cdsCidades)
{
  if (!cdsCidades) return;
  if (!cdsCidades->Active()) PDefineCamposCidades(*cdsCidades);
  cdsCidades->limpa();
  const std::unique_ptr<TColCidades> cidades = TCidadesBO::get()->ListaCidades();
  if (!cidades) return;
  for (int i = 0; i < cidades->Count(); ++i) {
    // The list owns the city, so this pointer is good only inside the loop; the table receives the
    // values.
    const TCidades* c = cidades->Items(i);
    cdsCidades->adiciona({{QStringLiteral("CODCIDADE"), c->GetCodcidade()},
                          {QStringLiteral("CIDADE"), c->GetCidade()},
                          {QStringLiteral("ESTADO"), c->GetEstado()}});
  }
}

bool TLocalEntregaController::carregarLocaisEntrega(const QString& codCliente, TDadosMemoria* cdsLocaisEntrega)
{
  const QString codigo = codCliente.trimmed();
  if (codigo.isEmpty() || !cdsLocaisEntrega) return false;
  TLocalEntregaDao dao(leConexao());
  // Both reads come before the table is touched: if either fails, the window keeps the rows it
  // had.
  const std::unique_ptr<TColLocalEntrega> gravados = dao.listarPorCliente(codigo);
  const std::unique_ptr<TLocalEntrega> padrao = dao.buscarEnderecoPadrao(codigo);
  if (!cdsLocaisEntrega->Active()) PDefineCamposLocaisEntrega(*cdsLocaisEntrega);
  cdsLocaisEntrega->limpa();
  // Numbers the rows from 1 in the order shown. With a default place and two stored ones they are
  // 1, 2 and 3; without the default place the stored ones start at 1.
  int indice = 0;
  if (padrao) {
    // gravarLocaisEntrega recognises the default place by this exact text, so the row must carry
    // the constant.
    padrao->Descricao = kDescricaoLocalPadrao;
    cdsLocaisEntrega->adiciona(leLinhaDoLocal(*padrao, 0, ++indice));
  }
  // The DAO gives null, not an empty list, for a customer without stored places.
  if (gravados)
    for (int i = 0; i < gravados->Count(); ++i) {
      const TLocalEntrega* l = gravados->GetItem(i);
      // Skipped before the number is taken, so the sequence has no gap and the window shows a
      // single default place.
      if (l->Descricao == kDescricaoLocalPadrao) continue;
      cdsLocaisEntrega->adiciona(leLinhaDoLocal(*l, 1, ++indice));
    }
  return padrao != nullptr;
}

bool TLocalEntregaController::gravarLocaisEntrega(TDadosMemoria* cdsLocaisEntrega, const QStringList& excluidos)
{
  if (!cdsLocaisEntrega) return false;
  // No transaction is started for a table that is closed or has no rows.
  if (!cdsLocaisEntrega->Active() || cdsLocaisEntrega->IsEmpty()) return false;
  TConexao* conexao = TConexao::get();
  try {
    conexao->iniciarTransacao(1);
    // The DAO works on the same connection that holds the transaction, which is what makes its
    // writes and deletes part of it.
    TLocalEntregaDao dao(conexao->getConexao());
    bool resultado = false;
    // The IDs given to the new places, kept in their rows once the save is
    // confirmed: saving again without reloading updates them.
    QList<QPair<int, int>> numerados;
    for (int linha = 0; linha < cdsLocaisEntrega->RecordCount(); ++linha) {
      // The rows the user deleted are hidden from the window and never written.
      if (cdsLocaisEntrega->valor(linha, QStringLiteral("CANCELADO")).toInt() != 0) continue;
      // The default place belongs to the customer's CLIENTE row; writing it here would create a
      // copy of it in LOCAL_ENTREGA.
      if (cdsLocaisEntrega->valor(linha, QStringLiteral("DESCRICAO")).toString() == kDescricaoLocalPadrao) continue;
      TLocalEntrega local = leLocalDaLinha(*cdsLocaisEntrega, linha);
      // A new place is numbered here and not by the trigger, because the trigger's number would
      // not come back to the row. For example, a new place in row 2 that receives 57 is written
      // with ID 57 and noted as {2, 57}.
      if (local.Id == 0) {
        local.Id = leProximoId(conexao->getConexao());
        numerados.append({linha, local.Id});
      }
      resultado = dao.gravar(&local);
    }
    // The deletions come after the writes and inside the same transaction, so they are confirmed
    // or cancelled together.
    for (const QString& id : excluidos) resultado = dao.excluirPorId(id);
    if (resultado) conexao->confirmarTransacao(1);
    else conexao->cancelarTransacao(1);
    // Done only after the confirmation: had it failed, the rows would still have ID 0 and the next
    // save would insert them as new. The row positions noted above still hold, as nothing adds or
    // removes rows in between.
    if (resultado)
      for (const auto& [linha, id] : numerados) {
        cdsLocaisEntrega->setValor(linha, QStringLiteral("ID"), id);
        cdsLocaisEntrega->setValor(linha, QStringLiteral("GRAVADO"), 1);
      }
    return resultado;
  } catch (const EErro& e) {
    // Nothing of the save is confirmed, a refused confirmation included.
    try {
      // An error of the cancellation itself is dropped, so that the user is told the cause that
      // stopped the save.
      conexao->cancelarTransacao(1);
    } catch (const EErro&) {
    }
    leRelancaComClasse(e, QStringLiteral("Houve um erro ao gravar os locais de entrega.\r"));
  }
}
