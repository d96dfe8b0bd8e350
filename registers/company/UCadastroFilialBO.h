#pragma once
// Rules of the branch register (table FILIAIS) without widgets: the next
// code, the XML-unsafe and special-character checks, the NFS-e series of a
// branch (FILIAISSERIESERVICO and its GEN_NUMERONFSE generator), inclusion,
// alteration and deletion of a branch, the active-flag rule and the printed
// list. Every save is one transaction on the given connection: the branch
// row, its series and its numbering generator are written together or not
// at all; a failure leaves the database as it was and raises EErro with the
// register's message.
#include "registers/company/URegrasFiscaisFilial.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TConexaoBanco;
namespace logofilial {
struct TLogoFilial;
}
struct TDadosFilialComplemento;

// What the register window shows of a branch, as it is written.
struct TDadosFilialCadastro {
  QString codEmpresa;
  QString nomeEmpresa;
  QString razaoSocial;
  QString cgc;           // digits only
  QString inscEst;
  QString endereco;
  QString numero;
  QString complemento;
  QString bairro;
  QString codCidade;
  QString cidade;        // the city name shown by the lookup (first 30 characters are kept)
  QString estado;
  QString cep;           // digits only
  QString email;
  QString telefone;      // digits are kept
  QString codCnae;
  QString registroJunta;
  QString inscMunicipal;
  QString sigla;
  QString nire;
  QString codFilialJava;
  bool usarIpi = false;
  // Tax regime, fiscal and accounting settings, special regimes.
  TDadosFiscaisFilial fiscal;
  bool ativa = true;
  QString serieSintegra;
  QString serieSintegraD;
  QString cfopNotaSerieD;    // written only while series D is filled
  QString seriePadraoNfse;   // SERIEFILIAISSERVICO
  QStringList seriesNfse;    // the ticked letters, in list order
};

namespace filialcadastro {

// The 24 letters an NFS-e series may take (no "D" and no "U"), in list order.
const QStringList& FLetrasSeriesNfse();
// The proposal after the last code ("" -> "01", "09" -> "10", "99" -> "00").
QString FProximoCodigo(const QString& ultimo);
// The warning for the XML-unsafe characters of a field's text (tab, vertical
// tab, double quote, single quote, "<", ">"); empty when there is none.
QString FMensagemCaracteresXml(const QString& texto, const QString& nomeCampo);
// True for a character refused as typed in the name, legal name, address and
// district.
bool FCaractereXmlDigitado(QChar c);
// The message typed XML-unsafe characters get.
QString FMensagemCaractereDigitado();
// The special-characters warning for a field ("no nome da empresa" ...).
QString FMensagemCaracteresEspeciais(const QString& fraseCampo);
// The cleaned text that replaces a field holding special characters.
QString FTextoSemEspeciais(const QString& texto);
// The CNPJ/CPF as the list prints it: 11 characters as a CPF, 14 as a CNPJ,
// otherwise as stored.
QString FCgcLista(const QString& cgc);
// The default-series check: empty when it passes, else its message.
QString FMensagemSeriePadrao(const QString& padrao, const QStringList& marcadas);
// The name of the branch's NFS-e numbering generator.
QString FNomeGeradorNfse(const QString& codEmpresa);

} // namespace filialcadastro

class TCadastroFilialBO {
public:
  explicit TCadastroFilialBO(TConexaoBanco* conexao);

  TConexaoBanco* conexao() const { return m_conexao; }

  // The code proposed for a new branch.
  QString FProximoCod();
  // True when a movement table (MVGERAL, NFENTRC, NFSAIDC, DOCUREC, DOCUPAG,
  // MOVIREC, MOVIPAG, in this order, those present) has a row of the branch.
  bool FPossuiMovimento(const QString& codEmpresa);
  // True when another branch is active, or when the code is empty.
  bool FExisteOutraFilialAtiva(const QString& codEmpresa);
  // True when the branch's PARANFSE row has an environment type.
  bool FUsaNFSeFilial(const QString& codEmpresa);
  // The NFS-e series group is shown for this branch and user: the branch uses
  // NFS-e and the user is exactly "MESTRE" or "ADMIN" or a manager.
  bool FMostraGrupoSeries(const QString& codEmpresa, const QString& usuario);
  // The ticked NFS-e series of a branch, in list order.
  QStringList FSeriesServico(const QString& codEmpresa);
  // True when the CNAE code is in the CNAE list of the branch.
  bool FCnaeVinculado(const QString& codCnae, const QString& codEmpresa);
  bool FExisteFilial(const QString& codEmpresa);

  // Writes a new branch with its series and numbering generator (reset to 0
  // when it already exists). EErro "Problemas ao inserir a filial.\rMotivo: ...".
  void PIncluiFilial(const TDadosFilialCadastro& dados);
  // Rewrites the branch on screen with its series (the generator is created
  // when missing, never reset). EErro "Problemas ao alterar a filial.\rMotivo: ...".
  void PAlteraFilial(const TDadosFilialCadastro& dados);
  // Deletion refused: the message, or empty when the branch may be deleted.
  QString FMotivoNaoExclui(const QString& codEmpresa, bool ativa);
  // Deletes the branch row, its e-mail rows and its PARAMECF row in one
  // transaction, after checking again that it has no movement.
  // EErro "Problemas ao excluir filial.\rMotivo: ...".
  void PExcluiFilial(const QString& codEmpresa);

  // The e-mail rows of a branch (CODEMAIL), to tell apart later the ones an
  // inclusion added.
  QList<int> FEmailsDaFilial(const QString& codEmpresa);
  // Deletes the e-mail rows of the branch that are not among those kept.
  void PExcluiEmailsNovos(const QString& codEmpresa, const QList<int>& existentes);

  // The list's body: three lines per branch in code order.
  QStringList FLinhasLista();

  // Reloads the session's logged branch (when it is this one) and branch list.
  static void PRecarregaSessao(const QString& codEmpresa);

  // The pre-sale switch the next inclusion or alteration writes with the
  // branch, and its state when the branch was shown.
  void setPreVenda(bool utilizaDav, bool utilizaDavNaEntrada)
  {
    m_utilizaDav = utilizaDav;
    m_utilizaDavNaEntrada = utilizaDavNaEntrada;
  }
  // The logo the next inclusion or alteration writes into LOGO_PRINCIPAL
  // (none: the column is not touched).
  void setLogo(const logofilial::TLogoFilial* logo) { m_logo = logo; }
  // The accountant's, partner's and integration columns the next inclusion
  // or alteration writes (none: they are not touched).
  void setComplemento(const TDadosFilialComplemento* complemento) { m_complemento = complemento; }
  // The stored logo of a branch (empty when none).
  QByteArray FLogoPrincipal(const QString& codEmpresa);
  // The failures of the last save that were only reported (PARAMECF row).
  const QStringList& FAvisos() const { return m_avisos; }

private:
  void PGravaLinha(const TDadosFilialCadastro& dados, bool inclusao);
  void PGravaSeriesServico(const QString& codEmpresa, const QStringList& series, bool inclusao);
  // The fiscal and accounting columns, the NFS-e Simples flag, the special
  // regimes and the audit row of a save, on the save's transaction.
  void PGravaConfiguracoes(const TDadosFilialCadastro& dados, bool inclusao);
  void PGravaRegimes(const QString& codEmpresa, const QList<TRegimeEspecial>& regimes);
  void PAtualizaOptanteSimplesNFSe(const QString& codEmpresa, int optante);

public:
  // The warning of the last save that did not stop it (the NFS-e Simples flag).
  QString FAvisoGravacao() const { return m_avisoGravacao; }

private:
  QString m_avisoGravacao;
  void PGravaLogo(const QString& codEmpresa, bool inclusao);

  TConexaoBanco* m_conexao;
  bool m_utilizaDav = false;
  bool m_utilizaDavNaEntrada = true;
  QStringList m_avisos;
  const logofilial::TLogoFilial* m_logo = nullptr;
  const TDadosFilialComplemento* m_complemento = nullptr;
};
