/*
 * Loads one PARAMREM row into a TParamrem and attaches the bank that its CODBANCO names.
 * BuscarPorChave queries on the connection given to the constructor, copies the columns into the
 * members and ends with CarregarBanco, which fetches the bank through a TBancosDao built on first
 * use. The caller owns the object returned, and that object owns its bank.
 */
#include "receivables/bankreturn/UParamremDao.h"
#include "core/bd/UConsulta.h"
#include "finance/bancos/UBancos.h"
#include "finance/bancos/UBancosDao.h"

// Defined here, where UBancos.h is included: the header only declares TBancos, and a unique_ptr
// needs the complete type to destroy it.
TParamrem::TParamrem() = default;
TParamrem::~TParamrem() = default;
// The bank held before is destroyed, so a pointer taken earlier from GetBanco must not be used
// after this call.
void TParamrem::SetBanco(std::unique_ptr<TBancos> banco) { m_banco = std::move(banco); }

// The connection is borrowed and never deleted here; it must outlive this object.
TParamremDao::TParamremDao(TConexaoBanco* conexao) : m_conexao(conexao) {}
TParamremDao::~TParamremDao() = default;

TBancosDao& TParamremDao::GetBancosDao()
{
  if (!m_bancosDao) m_bancosDao = std::make_unique<TBancosDao>(m_conexao);
  return *m_bancosDao;
}

// Reads p.CODBANCO, which has to be filled before the call.
void TParamremDao::CarregarBanco(TParamrem& p) { p.SetBanco(GetBancosDao().BuscarPorCodigo(p.CODBANCO)); }

std::unique_ptr<TParamrem> TParamremDao::BuscarPorChave(const QString& codEmpresa, const QString& codBanco,
                                                        const QString& conta, const QString& agencia)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT * FROM PARAMREM WHERE CODEMPRESA = :CODEMPRESA AND CODBANCO = :CODBANCO AND "
                          "AGENCIA = :AGENCIA AND CONTA = :CONTA"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("CODBANCO")).setAsString(codBanco);
  q.ParamByName(QStringLiteral("AGENCIA")).setAsString(agencia);
  q.ParamByName(QStringLiteral("CONTA")).setAsString(conta);
  q.Open();
  if (q.IsEmpty()) return nullptr;

  auto p = std::make_unique<TParamrem>();
  // A column that the database lacks, or that is null, leaves the member at its default: an empty
  // text, or 0 for the numbers. This is why the row is read with SELECT * and FindField.
  const auto texto = [&](const char* c, QString& destino) {
    if (TCampo* f = q.FindField(QString::fromLatin1(c)); f && !f->IsNull()) destino = f->AsString();
  };
  const auto inteiro = [&](const char* c, int& destino) {
    if (TCampo* f = q.FindField(QString::fromLatin1(c)); f && !f->IsNull()) destino = f->AsInteger();
  };
  texto("CODEMPRESA", p->CODEMPRESA);
  texto("CODBANCO", p->CODBANCO);
  texto("AGENCIA", p->AGENCIA);
  texto("DIGAGEN", p->DIGAGEN);
  texto("CONTA", p->CONTA);
  texto("DIGCONTA", p->DIGCONTA);
  texto("NOCONVENIO", p->NOCONVENIO);
  texto("SEQUENCIAL", p->SEQUENCIAL);
  if (TCampo* f = q.FindField(QStringLiteral("SEQUENCIALREM")); f && !f->IsNull()) p->SEQUENCIALREM = f->AsFloat();
  texto("DIRETDESTINO", p->DIRETDESTINO);
  inteiro("MODELO", p->MODELO);
  inteiro("PRAZO", p->PRAZO);
  texto("MENSAGEM", p->MENSAGEM);
  texto("NOSSONUMERO", p->NOSSONUMERO);
  texto("CONVENIOLIDER", p->CONVENIOLIDER);
  texto("CAMINHORETORNO", p->CAMINHORETORNO);
  texto("VARIACAOCARTEIRA", p->VARIACAOCARTEIRA);
  texto("CARTEIRABAIXADESCONTO", p->CARTEIRABAIXADESCONTO);
  texto("CONTACXBAIXADESCONTO", p->CONTACXBAIXADESCONTO);
  texto("DIGITOINICIALNOSSONUM", p->DIGITOINICIALNOSSONUM);
  inteiro("TIPOCARTEIRA", p->TIPOCARTEIRA);
  texto("USACONTAUNICA", p->USACONTAUNICA);
  texto("NUMDIASBAIXADEV", p->NUMDIASBAIXADEV);
  texto("RANGENOSSONUMERO", p->RANGENOSSONUMERO);
  texto("TIPOOPNORDESTE", p->TIPOOPNORDESTE);
  texto("CODDOUSUARIO", p->CODDOUSUARIO);
  texto("CODFLASH", p->CODFLASH);
  inteiro("NAORECEBERAPOSDIAS", p->NAORECEBERAPOSDIAS);
  texto("PREFIXONOSSONUMERSICREDI", p->PREFIXONOSSONUMERSICREDI);
  texto("POSTOCOOPERATIVASICREDI", p->POSTOCOOPERATIVASICREDI);
  inteiro("ATUALIZARANGEAUTOMATICO", p->ATUALIZARANGEAUTOMATICO);
  texto("LOCALPAGAMENTOBOLETO", p->LOCALPAGAMENTOBOLETO);
  texto("CODBENEFICIARIO", p->CODBENEFICIARIO);
  inteiro("ACEITE", p->ACEITE);
  texto("CLIENT_SECRET", p->CLIENT_SECRET);
  texto("CLIENT_ID", p->CLIENT_ID);
  texto("APPLICATION_KEY", p->APPLICATION_KEY);
  // Comes after the copies because the bank is looked up by the CODBANCO just read.
  CarregarBanco(*p);
  return p;
}
