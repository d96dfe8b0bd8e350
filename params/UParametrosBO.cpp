/*
 * Gives the application its parameter records and keeps the ones already read, so that most
 * getters query the database only once. Records are handed out as shared pointers: a caller's copy
 * stays valid after the cache replaces or drops its own. There are three habits: tables read once,
 * tables kept for one branch at a time, and keyed lookups that read on every call. The setters
 * write through the DAOs and do not touch the cached records. Most reading errors come out as an
 * EErro whose text names the table that failed.
 */
#include "params/UParametrosBO.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "params/UCamposhabilitadosusuario.h"
#include "params/UCamposhabilitadosusuarioDao.h"
#include "params/UCamposobrigatorios.h"
#include "params/UCamposobrigatoriosDAO.h"
#include "params/UParabanDAO.h"
#include "params/UParabanco.h"
#include "params/UParacad.h"
#include "params/UParacadDao.h"
#include "params/UParaDiv.h"
#include "params/UParaDivDao.h"
#include "params/UParaDivEmp.h"
#include "params/UParaDivEmpDao.h"
#include "params/UParafat.h"
#include "params/UParafatDao.h"
#include "params/UParamdav.h"
#include "params/UParamdavDao.h"
#include "params/UParamecf.h"
#include "params/UParamecfDao.h"
#include "params/UParamtrocas.h"
#include "params/UParamtrocasDao.h"
#include "params/UParanf.h"
#include "params/UParanfce.h"
#include "params/UParanfceDao.h"
#include "params/UParanfDao.h"
#include "params/UParanfe.h"
#include "params/UParanfeDao.h"
#include "params/UParanfse.h"
#include "params/UParanfseDao.h"
#include "params/UParapag.h"
#include "params/UParapagDao.h"
#include "params/UParapesq.h"
#include "params/UParapesqDao.h"
#include "params/UPararec.h"
#include "params/UPararecDao.h"
#include "params/UParatlm.h"
#include "params/UParatlmDao.h"
#include "params/UPerfilimposto_config.h"
#include "params/UPerfilimposto_configDAO.h"
#include "params/URelancaErro.h"

namespace {
// Returns the owning pointer itself by reference, so that getInstancia can fill and
// DestroyInstancia can empty the same one.
std::unique_ptr<TParametrosBO>& compartilhada()
{
  static std::unique_ptr<TParametrosBO> instancia;
  return instancia;
}

// Puts the context first and the cause on the next line. Being noreturn, it lets the getters go on
// after the catch knowing that the read succeeded.
[[noreturn]] void relanca(const char* falha, const EErro& e)
{
  throw EErro(QString::fromUtf8(falha) + "\r" + e.mensagem());
}
} // namespace

TParametrosBO::TParametrosBO(TConexaoBanco* conexao) : FConexao(conexao) {}
TParametrosBO::~TParametrosBO() = default;

// The connection is replaced on every call, not just on the first, and null returns the instance
// to the application's connection. Records already cached are kept.
TParametrosBO* TParametrosBO::getInstancia(TConexaoBanco* conexao)
{
  auto& instancia = compartilhada();
  if (!instancia) instancia.reset(new TParametrosBO(conexao));
  instancia->FConexao = conexao;
  return instancia.get();
}

// An independent object with an empty cache, owned by the caller. DestroyInstancia does not affect
// it.
std::unique_ptr<TParametrosBO> TParametrosBO::NovaInstancia(TConexaoBanco* conexao)
{
  return std::unique_ptr<TParametrosBO>(new TParametrosBO(conexao));
}

// Pointers obtained from getInstancia are invalid afterwards, while records already handed out
// live on. The next getInstancia starts with an empty cache, which is the way to force the shared
// instance to read everything again.
void TParametrosBO::DestroyInstancia() { compartilhada().reset(); }

// The fallback is resolved at each use and not stored, so a null FConexao follows whatever
// connection TConexao gives at that moment.
TConexaoBanco* TParametrosBO::conexao() const { return FConexao ? FConexao : TConexao::get()->getConexao(); }

// Cached reader: reads while the slot is empty; a table without a row leaves it empty.
template <typename T, typename F>
std::shared_ptr<T> TParametrosBO::carregar(std::shared_ptr<T>& slot, const char* falha, F&& ler)
{
  // The slot is the member itself, passed by reference, so filling it here is what caches the
  // record. Since an empty table leaves it null, the next call queries again and finds a row
  // created in the meantime.
  if (slot) return slot;
  try {
    slot = std::shared_ptr<T>(ler());
  } catch (const EErro& e) {
    relanca(falha, e);
  }
  return slot;
}

std::shared_ptr<TParacad> TParametrosBO::getParaCad()
{
  return carregar(FParacad, "Falha ao buscar paracad.", [&] { return TParacadDao(conexao()).Buscar(); });
}

std::shared_ptr<TParafat> TParametrosBO::getParaFat()
{
  return carregar(FParafat, "Falha ao buscar parafat.", [&] { return TParafatDao(conexao()).Buscar(); });
}

std::shared_ptr<TParanf> TParametrosBO::getParaNF()
{
  return carregar(FParanf, "Falha ao buscar paranf.", [&] { return TParanfDao(conexao()).Buscar(); });
}

std::shared_ptr<TParapag> TParametrosBO::getParaPag()
{
  return carregar(FParapag, "Falha ao buscar parapag.", [&] { return TParapagDao(conexao()).Buscar(); });
}

std::shared_ptr<TParatlm> TParametrosBO::getParaTlm()
{
  return carregar(FParatlm, "Falha ao buscar paratlm.", [&] { return TParatlmDao(conexao()).Buscar(); });
}

std::shared_ptr<TParapesq> TParametrosBO::getParaPesq()
{
  return carregar(FParapesq, "Falha ao buscar paraPesq.", [&] { return TParapesqDao(conexao()).Buscar(); });
}

std::shared_ptr<TPararec> TParametrosBO::getParaRec()
{
  return carregar(FPararec, "Falha ao buscar pararec.", [&] { return TPararecDao(conexao()).Buscar(); });
}

std::shared_ptr<TParabanco> TParametrosBO::getParaBanco()
{
  return carregar(FParabanco, "Falha ao buscar ParaBan.", [&] { return TParabanDAO(conexao()).Buscar(); });
}

std::shared_ptr<TParamtrocas> TParametrosBO::getParamTrocas()
{
  // Works without carregar, so an EErro from the DAO reaches the caller with its own text and no
  // added context.
  if (!FParamtrocas) FParamtrocas = TParamtrocasDao(conexao()).Buscar();
  return FParamtrocas;
}

std::shared_ptr<TPerfilimposto_config> TParametrosBO::getPerfilImpostoConfig()
{
  return carregar(FPerfilimpostoConfig, "Falha ao buscar configurações do Perfil de Imposto.", [&] {
    auto r = TPerfilimposto_configDAO(conexao()).Buscar();
    // A table without a row yields a default record, so callers never get null here. That default
    // is cached like a real one, and a row inserted later is not seen by this instance.
    return r ? std::move(r) : std::make_unique<TPerfilimposto_config>();
  });
}

std::shared_ptr<TParanfse> TParametrosBO::getParaNfse()
{
  return carregar(FParanfse, "Falha ao buscar paraNfse.", [&] {
    // The session is asked only when the slot is empty. The cached record is therefore that of the
    // branch logged in when it was first found; getParamEcf works the same way.
    return TParanfseDao(conexao()).Buscar(TSessao::get()->getFilialLogada()->GetCodempresa());
  });
}

std::shared_ptr<TParamecf> TParametrosBO::getParamEcf()
{
  return carregar(FParamecf, "Falha ao buscar ParamECF.", [&] {
    return TParamecfDao(conexao()).Buscar(TSessao::get()->getFilialLogada()->GetCodempresa());
  });
}

std::shared_ptr<TParamdav> TParametrosBO::getParamDav(const QString& codEmpresa)
{
  // One slot serves all branches, and it is reused only when the code matches exactly. Asking for
  // "01", "01" and "02" reads twice; going back to "01" reads a third time. getParaNFCe and
  // getParaNFe follow the same rule.
  if (FParamdav && FParamdav->GetCodempresa() == codEmpresa) return FParamdav;
  try {
    // The slot changes only if the read succeeds: an exception leaves the previous branch's record
    // in it, while a branch without a row sets it to null.
    FParamdav = TParamdavDao(conexao()).Buscar(codEmpresa);
  } catch (const EErro& e) {
    relanca("Falha ao buscar paramdav.", e);
  }
  return FParamdav;
}

std::shared_ptr<TParanfce> TParametrosBO::getParaNFCe(const QString& codEmpresa)
{
  if (FParanfce && FParanfce->GetCodempresa() == codEmpresa) return FParanfce;
  try {
    FParanfce = TParanfceDao(conexao()).Buscar(codEmpresa);
  } catch (const EErro& e) {
    relanca("Falha ao buscar ParaNFCE.", e);
  }
  return FParanfce;
}

std::shared_ptr<TParanfe> TParametrosBO::getParaNFe(const QString& codEmpresa)
{
  if (FParanfe && FParanfe->GetCodempresa() == codEmpresa) return FParanfe;
  try {
    FParanfe = TParanfeDao(conexao()).Buscar(codEmpresa);
  } catch (const EErro& e) {
    relanca("Falha ao buscar paranfe.", e);
  }
  return FParanfe;
}

std::shared_ptr<TParaDiv> TParametrosBO::getParaDiv(const QString& chave)
{
  // Each call reads again, as the key may differ and setParaDiv may have changed the value.
  // Clearing first makes sure that a failed read leaves no record of another key behind.
  FParaDiv.reset();
  try {
    FParaDiv = TParaDivDao(conexao()).Buscar(chave);
  } catch (const EErro& e) {
    relanca("Falha ao buscar ParaDiv.", e);
  }
  return FParaDiv;
}

std::shared_ptr<TParaDivEmp> TParametrosBO::getParaDivEmp(const QString& codEmpresa, const QString& chave)
{
  try {
    // Also read on every call. The member only holds the latest record.
    FParaDivEmp = TParaDivEmpDao(conexao()).Buscar(codEmpresa, chave);
  } catch (const EErro& e) {
    relanca("Falha ao buscar ParaDivEmp.", e);
  }
  return FParaDivEmp;
}

// Stores one value under a key, in the field chosen by the type letter, which may come in either
// case. The value passes through text first, so the number 5 with type "I" becomes "5" and then
// the integer 5. Any other letter fills no value field, but the record is still saved.
void TParametrosBO::setParaDiv(const QString& chave, const QString& tipo, const QVariant& valor, TConexaoBanco* cn)
{
  TParaDiv registro;
  registro.SetIdDescricao(chave.toUpper());
  const QString letra = tipo.toUpper();
  registro.SetTipo(letra);
  const QString texto = conv::paraTexto(valor);
  // Texts, characters and blobs are stored in upper case: "abc" is saved as "ABC".
  if (letra == u"S") registro.SetCampoString(texto.toUpper());
  else if (letra == u"C") registro.SetCampoChar(texto.toUpper());
  else if (letra == u"D") registro.SetCampoDate(conv::textoParaDataHora(texto));
  else if (letra == u"F") registro.SetCampoFloat(conv::textoParaReal(texto));
  else if (letra == u"I") registro.SetCampoInteger(conv::textoParaInteiro(texto));
  else if (letra == u"B") registro.SetCampoBlob(texto.toUpper());
  // Without a connection argument the application's one is used; FConexao plays no part in this
  // setter or in setParaDivEmp.
  TParaDivDao(cn ? cn : TConexao::get()->getConexao()).Gravar(registro);
}

void TParametrosBO::setParaDivEmp(const QString& codEmpresa, const QString& chave, const QString& tipo,
                                  const QVariant& valor, const QString& legenda, int utilizaPainelRegras,
                                  TConexaoBanco* cn, bool blobMaiusculo)
{
  TParaDivEmp registro;
  registro.SetIdCodEmpresa(codEmpresa.toUpper());
  registro.SetIdDescricao(chave.toUpper());
  const QString letra = tipo.toUpper();
  registro.SetTipo(letra);
  const QString texto = conv::paraTexto(valor);
  if (letra == u"S") registro.SetCampoString(texto.toUpper());
  else if (letra == u"C") registro.SetCampoChar(texto.toUpper());
  else if (letra == u"D") registro.SetCampoDate(conv::textoParaDataHora(texto).date().startOfDay());
  else if (letra == u"F") registro.SetCampoFloat(conv::textoParaReal(texto));
  else if (letra == u"I") registro.SetCampoInteger(conv::textoParaInteiro(texto));
  else if (letra == u"B") registro.SetCampoBlob(blobMaiusculo ? texto.toUpper() : texto);
  registro.SetLegenda(legenda);
  registro.SetUtilizaPainelRegras(utilizaPainelRegras);
  TParaDivEmpDao(cn ? cn : TConexao::get()->getConexao()).Gravar(registro);
}

std::shared_ptr<TCamposobrigatorios> TParametrosBO::getCamposObrigatorios(const QString& rotina, const QString& campo)
{
  try {
    // Each call replaces the record of the previous field, so nothing is reused between calls.
    FCamposobrigatorios = TCamposobrigatoriosDAO(conexao()).Buscar(rotina, campo);
  } catch (const EErro& e) {
    relanca("Falha ao buscar CamposObrigatorios.", e);
  }
  return FCamposobrigatorios;
}

void TParametrosBO::setCamposObrigatorios(const QString& rotina, const QString& campo, int obrigatorio)
{
  TCamposobrigatoriosDAO dao(conexao());
  // The search uses the same upper-case names that are saved below, so an existing row is found
  // whatever case the caller used. Its id is carried over to update that row; 0 marks a new one.
  const auto existente = dao.Buscar(rotina.toUpper(), campo.toUpper());
  TCamposobrigatorios registro;
  registro.SetId(existente ? existente->GetId() : 0);
  registro.SetRotina(rotina.toUpper());
  registro.SetCampo(campo.toUpper());
  registro.SetObrigatorio(obrigatorio);
  dao.Gravar(registro);
}

// Null and empty lists answer false without opening the DAO. An EErro stops the loop, so the items
// after the failing one are not saved.
bool TParametrosBO::gravarCamposHabilitadosUsuario(const TColCamposhabilitadosusuario* lista)
{
  if (!lista || lista->Count() == 0) return false;
  bool r = false;
  try {
    TCamposhabilitadosusuarioDao dao(conexao());
    for (int i = 0; i < lista->Count(); ++i) r = dao.Gravar(*lista->Items(i));
  } catch (const EErro& e) {
    PRelancaComMensagem(e, QStringLiteral("Houve um problema ao atualizar/inserir controle de acessos por usuários.") +
                             "\r" + e.mensagem() + "\r" + e.nomeClasse());
  }
  return r;
}

// A field is restricted only once somebody has been granted it. If field 7 has no row with
// Permitido = 1, every user gets true, even one whose own row holds 0. As soon as one user has 1,
// the others need a 1 of their own. An id below 1 or a blank user is refused without a query.
bool TParametrosBO::campoHabilitadoUsuario(int idCadastroCamposRotina, const QString& usuario)
{
  if (idCadastroCamposRotina < 1 || usuario.trimmed().isEmpty()) return false;
  try {
    TCamposhabilitadosusuarioDao dao(conexao());
    const auto permitidos = dao.Listar("Where Id_CadastroCamposRotina =   " + QString::number(idCadastroCamposRotina) +
                                       " And Permitido = 1 ");
    if (!permitidos || permitidos->Count() == 0) return true;
    return dao.UsuarioPermitido(idCadastroCamposRotina, usuario);
  } catch (const EErro& e) {
    PRelancaComMensagem(e, e.mensagem() + "\r" + e.nomeClasse());
  }
}
