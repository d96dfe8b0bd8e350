#pragma once
// The fiscal and accounting settings of a branch without widgets: the tax
// regime and how it is stored, the conflict with the NF-e parameters, the
// default codes, the ISS Digital access, the referenced process of register
// C111, the audit note, the accounting mask, the open periods and the start
// of postings after the opening balances. The values a save writes with the
// FILIAIS row travel in TDadosFiscaisFilial.
#include "registers/company/URegimeEspecial.h"
#include <QDate>
#include <QList>
#include <QString>

class TConexaoBanco;

namespace filialfiscal {

// The choices of the regime groups: -1 none.
inline constexpr int kRegimeSimples = 0, kRegimeNormal = 1;
inline constexpr int kDetalhePresumido = 0, kDetalheReal = 1;
inline constexpr int kFormaCaixa = 0, kFormaCompetencia = 1;

// "S", "P", "R", or empty when no regime is chosen (the column is not written).
QString FCodigoRegime(int regime, int detalhe);
// The choices a stored code selects; false (nothing changes) for a value
// other than "", "S", "P" and "R".
bool FSelecaoRegime(const QString& codigo, int& regime, int& detalhe);

// Which regime controls take input while the fields are editable.
struct THabilitacaoRegime {
  bool detalhe = false;
  bool forma = false;
  bool sublimite = false;
  bool dctf = false;
  bool simples = false;
};
THabilitacaoRegime FHabilitacaoRegime(int regime, int detalhe);

// Ok's regime check: the message, or empty when it passes.
QString FMensagemRegime(int regime, int detalhe, int forma);

// The stored regime disagrees with the NF-e regime code.
bool FRegimeConflita(const QString& regime, int excessoSublimite, const QString& codRegTribut,
                     const QString& tipoAmbiente);
// The same read for a branch from FILIAIS and PARANFE.
bool FRegimeConflitaNFe(TConexaoBanco* conexao, const QString& codEmpresa);
QString FMensagemConflitoNFe();
QString FMensagemLucroPresumidoCaixa();

// "Usar IPI" refused while the NF-e parameters print the PDV receivable.
QString FMensagemUsarIpi(bool moduloMxt);
bool FGeraVencimentoPdv(TConexaoBanco* conexao, const QString& codEmpresa);

// The default codes: the trimmed text zero-padded (CST 3, CSOSN 4, DCTF 6).
QString FCodigoPadronizado(const QString& texto, int largura);

// The municipalities whose NFS-e is reached through ISS Digital.
bool FMunicipioIssDigital(const QString& codMunicipio);
// ISS Digital password and phrase: the message, or empty when both have at
// least 6 characters.
QString FMensagemIssDigital(const QString& senha, const QString& frase);

// Register C111: origin 0 (none), 1, 3 or 9.
enum class TFalhaC111 { Nenhuma, Numero, Processo, Origem };
TFalhaC111 FValidaProcessoC111(bool transitoJulgado, int origem, const QString& numero, bool processoEscolhido);
QString FMensagemProcessoC111();
// The information boxes of the DIFAL switch and of the referenced process.
QString FMensagemIcmsDifal();
QString FMensagemInfProcesso();
// A failed load of the referenced processes, with the error's text and class.
QString FMensagemErroProcessos(const QString& mensagem, const QString& classe);
// The origin written: a number typed with no origin chosen is origin 9.
int FOrigemGravada(int origem, const QString& numero);
// The register kind of the referenced processes of an origin ("1010", "1020", "").
QString FRegistroDaOrigem(int origem);
QString FTextoOrigem(int origem);
// The audit note of every save.
QString FObservacaoMovLog(bool transitoJulgado, const QString& origemTexto, const QString& processoTexto);

// The accounting mask: empty when it passes; the mask is trimmed and
// completed with its final ".".
QString FValidaMascara(QString& mascara);

// The three open periods, as the edits hold them ("dd/mm/yyyy" or blank).
struct TPeriodosFilial {
  QString abertoInicio, abertoFim;  // "recebimentos" in the messages
  QString lancInicio, lancFim;      // "lançamentos" in the messages
  QString fiscalInicio, fiscalFim;
};
enum class TCampoPeriodo { AbertoInicio, AbertoFim, LancInicio, LancFim, FiscalInicio, FiscalFim };
// One edit's check: the text is completed (a blank one becomes 01/01/1901 or
// 01/01/2999); returns the message, or empty when it passes. A refused date
// leaves the edit blank ("Data inválida!") or cleared (range).
QString FValidaPeriodo(TPeriodosFilial& p, TCampoPeriodo campo);
// The date a period text stores; invalid (not written) for a blank edit.
QDate FDataPeriodo(const QString& texto);

// The start of postings after the last opening-balance month ("yyyyMM"):
// the first day of the next month when it is not later than that month's end.
bool FAjustaInicioLancamentos(const QString& anoMes, QDate& lancInicio);
QString FUltimoMesSaldo(TConexaoBanco* conexao, const QString& codEmpresa);
QString FMensagemAjusteLancamentos();

} // namespace filialfiscal

// What a save writes of the fiscal and accounting settings and of the
// special regimes of a branch. Nothing is written while `preenchido` is false
// but the audit row.
struct TDadosFiscaisFilial {
  bool preenchido = false;
  QString regimeTributario;        // "S", "P", "R" or empty (not written)
  int formaApuracao = -1;
  bool excessoSublimite = false;
  QString exigibilidadeIss = QStringLiteral("0");
  QString incentivoFiscal = QStringLiteral("0");
  bool geraRetencaoIss = true;
  QString cadEspInssCei;
  QString senhaIssDigital, fraseIssDigital;
  QString cstPadrao, csosnPadrao;
  QString dctfPis, dctfCofins;
  bool icmsIncideDifal = false;
  bool transitoJulgado = false;
  int origemProcesso = 0;          // 0, 1, 3 or 9
  QString identificacaoProcesso;
  QString origemTexto, processoTexto;  // as shown, for the audit note
  int caracteristicaTributaria = -1;
  // Accounting.
  bool gravaMascara = false;
  QString mascaraCtb;
  filialfiscal::TPeriodosFilial periodos;
  QString contaTesouraria;
  // The special regimes as the grid holds them, in its order.
  bool gravaRegimes = false;
  QList<TRegimeEspecial> regimes;
};
