/*
 * Keeps the working context of the process in one instance. The branch, the branch list and the
 * user are loaded through the business objects, the access levels live in a collection created
 * when first set, and the workstation data is fetched once. The session owns what its getters
 * point to, so such a pointer is valid only until that value is loaded again or cleared.
 */
#include "core/sessao/USessao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoes.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/UFilialBO.h"
#include "core/sessao/UNivelAcesso.h"
#include "core/sessao/UUsuarioBO.h"

// Defined here because the unique_ptr members need complete types, and the header only declares
// those classes.
TSessao::TSessao() = default;
TSessao::~TSessao() = default;

TSessao* TSessao::getInstancia()
{
  static TSessao instancia;
  return &instancia;
}

void TSessao::setFilialLogada(const QString& codEmpresa)
{
  // Dropped before the search, so after a failure no branch is logged, not the previous one.
  FFilialLogada.reset();
  try {
    FFilialLogada = TFilialBO::get()->BuscaFilial(codEmpresa);
  } catch (const EErro& e) {
    throw EErro("Falha ao definir a filial logada.\r" + e.mensagem());
  }
}

TFiliais* TSessao::getFilialLogada() const
{
  if (!FFilialLogada) throw EErro(QStringLiteral("Filial Logada não definida."));
  return FFilialLogada.get();
}

void TSessao::carregarFiliais()
{
  // getFiliais returns null from here until the load succeeds, and also afterwards when there are
  // no branches.
  FFiliais.reset();
  try {
    FFiliais = TFilialBO::get()->ListaFiliais();
  } catch (const EErro& e) {
    throw EErro("Falha ao definir a coleção de filial.\r" + e.mensagem());
  }
}

void TSessao::setDataMovimento(const QDate& data) { FDataMovimento = data; }

QDate TSessao::getDataMovimento()
{
  // The fallback is stored, so a program left running past midnight stays on the date first
  // answered.
  if (!FDataMovimento.isValid()) FDataMovimento = QDate::currentDate();
  return FDataMovimento;
}

int TSessao::getAnoMovimento() { return getDataMovimento().year(); }

void TSessao::setUsuarioLogado(const QString& usuario)
{
  std::unique_ptr<TCadusua> novo;
  try {
    novo = TUsuarioBO::get()->BuscaUsuario(usuario);
  } catch (const EErro& e) {
    throw EErro("Falha ao definir usuário logado.\r" + e.mensagem());
  }
  // Reached only when the search did not throw, which is what keeps the previous user on a
  // failure. Pointers taken from getUsuarioLogado before this end here.
  FUsuarioLogado = std::move(novo);
}

TCadusua* TSessao::getUsuarioLogado() const
{
  if (!FUsuarioLogado) throw EErro(QStringLiteral("Usuário logado não definido."));
  return FUsuarioLogado.get();
}

void TSessao::setNivelAcesso(const QString& nivel, const QString& tela)
{
  // The text must match exactly: "2" gives 2, but "02" or " 2" stays at 0.
  int valor = 0;
  if (nivel == u"1") valor = 1;
  else if (nivel == u"2") valor = 2;
  else if (nivel == u"3") valor = 3;
  if (!FNiveisAcesso) FNiveisAcesso = std::make_unique<TColNivelAcesso>();
  // The key's entry leaves the list (a key not in it gets a new entry) and goes back in at the end.
  std::unique_ptr<TNivelAcesso> entrada = FNiveisAcesso->Remove(FNiveisAcesso->BuscaNivel(tela));
  // BuscaNivel answered with an entry kept outside the list. That one goes back to 0 at each
  // search, so the level needs an entry of its own.
  if (!entrada) entrada = std::make_unique<TNivelAcesso>(tela, 0);
  entrada->SetNivel(valor);
  FNiveisAcesso->Adiciona(std::move(entrada));
}

TColNivelAcesso* TSessao::getNiveisAcesso() const
{
  if (!FNiveisAcesso) throw EErro(QStringLiteral("Níveis de acesso do usuário não definidos."));
  return FNiveisAcesso.get();
}

void TSessao::limparNiveisAcesso() { FNiveisAcesso.reset(); }

void TSessao::setModulo(const QString& codigo) { FModulo = FModuloPorCodigo(codigo); }

QString TSessao::getNomeComputador()
{
  // An optional tells "not read yet" from a name that was read and is empty, so the latter is not
  // fetched again.
  if (!FNomeComputador) FNomeComputador = TFuncoes::FNomeComputador();
  return *FNomeComputador;
}

QString TSessao::getSerialDisco()
{
  if (!FSerialDisco) FSerialDisco = TFuncoes::FSerialDisco();
  return *FSerialDisco;
}

QDateTime TSessao::getDataHoraServidor()
{
  try {
    TConsulta q(TConexao::get()->getConexao());
    // RDB$DATABASE is Firebird's one-row system table, so this yields one timestamp.
    q.setSQL(QStringLiteral("SELECT CURRENT_TIMESTAMP DATASERVIDOR FROM RDB$DATABASE"));
    q.Open();
    return q.FieldByName(QStringLiteral("DATASERVIDOR")).AsDateTime();
  } catch (const EErro&) {
    throw EErro(QStringLiteral("Falha ao buscar data/hora do servidor."));
  }
}
