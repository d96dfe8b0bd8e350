#pragma once
// Finalising an entry, the parts that need no window: the typed totals of
// the header against the totals its saved items add up to, the check of
// those differences by the materials parameter "Notas com diferença" with
// its release password, and the fiscal books of the entry (the accounting
// value split into ICMS base, exempt and other values, by the DAPI class of
// each item's CST, and the same for IPI).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TConexaoBanco;

namespace entmat {

// ---------------------------------------------------------------- differences

// The header as typed (the header edits).
struct TCabecalhoDiferencas {
  double TotalNf = 0, TotalIcm = 0, TotalIPI = 0, IcmSubstit = 0, FreteNf = 0, BaseIcmFreteNf = 0, EncNaoTribut = 0,
         Encargos = 0, AliqIcmsEncargos = 0, DescVlrNf = 0;
  double AliqIcmEstado = 0; // internal ICMS rate of the branch's state
  QString CifFob;
  bool NaoDiminuirDescTotalNF = false;
};

// The saved header row (NFENTRCMAT) and what its operation says.
struct TNotaDiferencas {
  bool lida = false; // false: the net goods value is 0
  double TotalNf = 0, IcmSubstit = 0, FreteNf = 0, EncNaoTribut = 0, TotalIPI = 0, Encargos = 0, DescVlrNf = 0,
         DescPerc = 0, AliqIcmFreteNf = 0;
  QString DescontoAbateIcms;
  bool FreteIncideIcms = false;      // CDOPERC of the row's operation
  bool IpiIncideFrete = false;       // CDOPERC of the operation on screen
  bool DescontoReduzBaseIpi = false; // idem
  bool StPorItem = false;            // PARAFAT.TIPOCONTROLESUBST "1"
};

// The values of an item row that both the differences and the books use.
struct TValoresItemNota {
  double Quantidade = 0, PrecoNf = 0, DescVlr = 0, AliqIpi = 0, BaseIcm = 0;
};

struct TItemDiferencas : TValoresItemNota {
  QString CodMat, TipoFisc;
  double AliqIcm = 0, BaseSt = 0;
  double LucroSubsTrib = 0; // the material's profit margin of the substitution
  bool SubsTrib = false; // the material's SUBSTRIB "S"
};

struct TDiferencasEntMat {
  double TotalItens = 0, TotalItensCalculado = 0, DifItens = 0;
  double TotalIcmItens = 0, TotalIcmCalculado = 0, DifIcm = 0;
  double TotalIpiItens = 0, TotalIpiCalculado = 0, DifIpi = 0;
  double TotalSubstItens = 0, TotalSubstCalculado = 0, DifSubst = 0;
  double PercRateio = 0; // the share of the last item
  bool semDiferenca() const { return DifItens == 0 && DifIcm == 0 && DifIpi == 0 && DifSubst == 0; }
};

// Net goods value of the saved header row (0 when it could not be read).
double FValorMercadorias(const TNotaDiferencas& nota);
TDiferencasEntMat FCalculaDiferencas(const TCabecalhoDiferencas& cab, const TNotaDiferencas& nota,
                                     const QList<TItemDiferencas>& itens);

// Reads the saved header row, its items with their materials, and the
// switches of the operations and of PARAFAT.
struct TChaveFinalizacao {
  QString filial, codFornec, numeroNf, codOperTela;
};
TNotaDiferencas FLeNotaDiferencas(TConexaoBanco* conexao, const TChaveFinalizacao& chave);
QList<TItemDiferencas> FLeItensDiferencas(TConexaoBanco* conexao, const TChaveFinalizacao& chave);

// ---------------------------------------------------------------- totals check

extern const char* const kMsgSemParametroDif;
extern const char* const kMsgDiferencaTotais;
extern const char* const kMsgPedeSenhaLiberacao;
extern const char* const kMsgSenhaIncorreta;

// What the check asks the user: the password prompt answers the text typed
// (already in capitals) and false for Cancelar.
using TPedeSenha = std::function<bool(QString& senha)>;

// True lets the finalisation go on. `politica` is PARAMAT.DIFNFENTRADA as
// text (empty when null); `senhaLib` PARACAD.SENHALIB as stored. The boxes
// go through TMessageUtil.
bool FValidaTotais(const TDiferencasEntMat& dif, const QString& politica, const QString& senhaLib,
                   const TPedeSenha& pedeSenha);
// The release password typed against the stored one, in constant time over
// the typed text; an empty stored password never matches.
bool FSenhaLiberacaoConfere(const QString& digitada, const QString& armazenada);
// PARAMAT.DIFNFENTRADA and PARACAD.SENHALIB (never shown nor logged).
QString FLePoliticaDiferenca(TConexaoBanco* conexao);
QString FLeSenhaLiberacao(TConexaoBanco* conexao);

// ---------------------------------------------------------------- fiscal books

// The header totals the item-value functions share.
struct TTotaisRateio {
  double TotalNf = 0, DescVlrNf = 0, TotalIPI = 0, EncNaoTribut = 0, FreteNf = 0, Encargos = 0, IcmSubstit = 0;
  QString CifFob;
  bool NaoDiminuirDescTotalNF = false;
  bool DescontoReduzBaseIpi = false;
  double freteRateio() const { return CifFob == QLatin1String("C") ? FreteNf : 0; }
};
double FDescontoRateadoIpi(double preco, const TTotaisRateio& t);
double FDescontoRateadoItem(double preco, const TTotaisRateio& t);
// Mode "S": the net value; "C": plus the IPI over it and the charges share.
double FValorLiquidoItem(const QString& modo, bool reduzBaseIpi, double aliqIpi, double descPerc, double descRateado,
                         double descItem, double preco, double quantidade, const TTotaisRateio& t, double percRateio);
double FBaseIpiItem(double preco, double quantidade, double descPerc, const TTotaisRateio& t);

struct TItemLivro : TValoresItemNota {
  QString CodTribut, TipoIcmsDapi;
};

struct TEntradaLivros {
  TTotaisRateio totais;
  double BaseIcmNota = 0, EncForaNf = 0, DescPerc = 0;
  QString GeraLivros, GeraLivroIPI;
  QList<TItemLivro> itens;
};

// The edits of the books tab with their change rules.
struct TLivrosFiscais {
  double ValorContabil = 0, BaseIcm = 0, IsentoIcm = 0, OutrasIcm = 0, ValorFinal = 0;
  double IsentoNTribut = 0, IsentasIsentas = 0, ParcReduzido = 0;
  double OutrasDiferido = 0, OutrasSuspenso = 0, OutrasST = 0, OutrasOutras = 0;
  double ValorContabilIPI = 0, BaseIPI = 0, IPI = 0, IsentoIPI = 0, OutrasIPI = 0, ValorFinalIPI = 0;
  double EncForaNf = 0;
  bool blocoIpiVisivel = true;

  // The change rules: a detail changed sets its total; any input the remainder.
  void isentasMudou();
  void outrasMudou();
  void recalculaFinal();
  void recalculaFinalIpi();
};

// Fills the books (`livros` holds the edits as they were: with GeraLivroIPI
// "2" the IPI values stay). `cstSemDapi` gets the first item's CST whose
// DAPI class is empty (the box is shown once per filling).
void PCarregaLivrosFiscais(const TEntradaLivros& e, TLivrosFiscais& livros, QString* cstSemDapi = nullptr);
QString FMsgCstSemDapi(const QString& codTribut);
// The confirmation's warnings, in order (they never stop it).
QStringList FAvisosLivros(const TLivrosFiscais& l, const QString& descontoAbateIcms);
// The items with the class of their CST.
QList<TItemLivro> FLeItensLivros(TConexaoBanco* conexao, const TChaveFinalizacao& chave);

} // namespace entmat
