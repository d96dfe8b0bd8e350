#pragma once
// The NF-e generator: turns an issued invoice into the NF-e XML group by
// group. Class-level operations only; what one group leaves for a later one
// lives in a per-document context (TContextoNFe) and what a run of notes
// shares in a run session (TSessaoNFe), both handed to the operations, so
// two documents built at once do not meet.
//
// Elements are written through PAdicionarTag with the program's rules for
// empty and zero values; numbers with "." and a fixed number of decimals,
// whatever the locale. Failures are exceptions carrying the Portuguese text;
// the assembly turns them into its result text.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>
#include <libxml/tree.h>

class TConexaoBanco;
class TConsulta;
namespace NfeXsd {
class TXMLICMS;
}
class TInfoImportacaoNFE;
class TPedidoestorno;
class TColRestituicaoicmsstdev;

namespace nfe {
class TMemoSessao;
}

// What a run of notes shares: the loaded NF-e parameters and the sources of
// chance and time.
struct TSessaoNFe {
  TConexaoBanco* conexao = nullptr;
  QString codEmpresaLogada;          // the logged branch
  QString versaoLayout = QStringLiteral("4.00");
  QString versaoAplicacao;           // verProc
  QString tipoAmbiente = QStringLiteral("2");
  QString portalFiscal = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
  QString codigoModulo = QStringLiteral("PAG");
  bool permiteA3EtapaUnica = false;  // the one-step A3 sending of this processing
  bool nfce = false;                 // the NFC-e switch, read with the module "NFC"
  // A candidate numeric code 0 to 99,999,998; a cryptographic source by default.
  std::function<quint32()> sorteio;
  // The current local moment; the system clock by default.
  std::function<QDateTime()> relogio;

  // The parameter and register look-ups kept for the session's documents
  // (made on first use; its copies made after that share it).
  mutable std::shared_ptr<nfe::TMemoSessao> memo;

  QDateTime agora() const { return relogio ? relogio() : QDateTime::currentDateTime(); }
  quint32 sortear() const;
  nfe::TMemoSessao* memoConsultas() const;
};

// The parameters of the item tax builders, read on the first item of a
// document (the branch being invoiced and the header's operation).
struct TParametrosImpostoNFe {
  bool lidos = false;
  QString ufFilial;             // the logged branch's state
  QString codRegTribut;         // PARANFE.CODREGTRIBUT
  bool layout400 = false;       // PARANFE.VERSAOLAYOUT is "4.00"
  double aliqCredito = 0;       // PARANFE.ALIQCREDITO (pCredSN)
  bool impDecimaisIpi = false;  // PARANFE.IMPDECIMAISIPI is "S"
  // The MVA rule's four parameters and the operation's purchase-return flag.
  bool usaMvaCadProdReducaoBase = false, subsTribSaida = false, operacaoBaseReduzida = false;
  bool usaStNaSaidaPorUf = false, devolucaoCompra = false;
  bool regraMvaProduto() const
  {
    return (usaMvaCadProdReducaoBase && subsTribSaida && !operacaoBaseReduzida) || usaStNaSaidaPorUf;
  }
};

// What one document's groups leave for later ones.
struct TContextoNFe {
  // Operation flags of the invoice's operation type.
  bool ressarcimentoST = false;
  int apuracaoIcmsST = 0;
  int ajusteIcmsST = 0;
  bool restituicaoSTDevolucao = false;
  bool anulacaoFrete = false;
  bool notaCreditoIcms = false;
  bool notaImportacao = false;
  // Set by FTipoNF.
  int complementoValor = 0;
  bool complementoDifal = false;
  bool complementoFcp = false;
  // Set by ide: the order's reversal record as read for it (branch, order
  // type and number in `estornoChave`), which infAdic reads again.
  QString estornoChave, estornoNumNf, estornoJustificativa;
  // Set by FFinalidadeNFe.
  bool estornoCredito = false;
  bool apropriacaoCredito = false;
  QString finalidade;
  // Read from the header.
  int formaPgtoOutros = 0;
  bool usaFormaPagamento = false;
  // Set by cobr when it wrote a dup; read by pag.
  bool duplicataEscrita = false;
  QString tipoAjuste;
  // The origin number ide hands to the items.
  QString numNFOrigem;
  // Left by dest: the written UF ("EX" abroad) for the items, and the IE
  // indicator ("1" or "2" when indIEDest was written so, else empty) for the totals.
  QString ufDestinatario;
  QString indIEDestinatario;
  // The ICMS builder's running sums, read by the totals and infAdic: the
  // vFCPSTRet written, and the FCP of substitution items without it.
  double somaFcpSTRetido = 0;
  double somaFcpSemRetencao = 0;
  // What the item tax builders read once per document.
  TParametrosImpostoNFe impostos;
  // Left by the items: the services of the first order linked to an invoice
  // without its own order (for cobr), and the own-operation ICMS of MG items
  // whose ICMS-ST was paid earlier (for infAdic).
  double totalServicosPedido = 0;
  double somaIcmsOPAnterior = 0;
  // The vNF the totals wrote, for cobr and pag.
  double valorNF = 0;
  // Summed by the assembly from the invoice's items as read, for the totals
  // and infAdic: the exempted ICMS, and the count and the ICMS of the items
  // of the header's own order under deferral.
  bool somasDosItens = false;
  double totalIcmsDesonerado = 0;
  int quantidadeItensDiferidos = 0;
  double totalIcmsDiferido = 0;
};

// The groups after ide, in the order of the layout. The assembly decides
// whether each optional group is written; the builder of a group, registered
// with TClassGerarXmlNfe::PRegistrarGrupo, only writes it.
enum class TGrupoNFe { Emit, Dest, Entrega, AutXML, Det, Total, Transp, Cobr, Pag, InfAdic, Exporta, Compra, InfRespTec };

struct TFilialNFe;

// The payment list of an NF-e, rebuilt from the sale records.
struct TCard {
  QString tpIntegra, CNPJ, tBand, cAut;
};
struct TdetPag {
  QString indPag, tPag, xPag;
  double vPag = 0;
  std::unique_ptr<TCard> Card; // none when the payment carries no card data
};
using TColdetpag = std::vector<std::unique_ptr<TdetPag>>;
struct TPag {
  TColdetpag ColdetPag;
  double vTroco = 0;
};
// The switches the payment texts read, read once per search.
struct TChavesPagamentoNFe {
  bool nt2020 = false;  // DATA_NT_2020.006_1.0 (its _NFCE key in the module "NFC") reached
  bool nt2024 = false;  // DATA_NT_2024.0107 reached
  int dinheiro = 0;     // RECEBERAVISTACOMODINHEIRO_NFE
  int cartaoPix = 0;    // TAG_CARD_PIX_NT_2023.004_NFE
};

// What the item builder adds up for the totals group; the assembly starts
// every document at zero.
struct TTotaisNFe {
  double produtos = 0;        // vProd of the ICMS items
  double descontos = 0;       // the vDesc written
  double pisProdutos = 0, cofinsProdutos = 0;
  double pisServicos = 0, cofinsServicos = 0;
  double servicos = 0;        // vProd of the ISSQN items
  double icmsNotaCredito = 0; // the ICMS of an ICMS credit note
  bool itemSintetico = false; // the items were made from the header (no goods of their own)
};

// What the items of a written document add up to, as the totals group is
// compared with them.
struct TSomasItensNFe {
  double vBC = 0, vICMS = 0, vBCST = 0, vST = 0;
  double vProd = 0;           // of the items with indTot 1
  bool importacao = false;    // an item with an import CFOP (3xxx)
};

// What the assembly hands to the group builders of one document.
struct TMontagemNFe {
  const TSessaoNFe* sessao = nullptr;
  TContextoNFe* contexto = nullptr;
  xmlDocPtr documento = nullptr;
  xmlNodePtr infNFe = nullptr;
  const TConsulta* cabecalho = nullptr;
  TConsulta* itens = nullptr;
  const TFilialNFe* filial = nullptr;
  QString codEmpresa, numNf, serie, tpEmis, tpNF, chave;
  bool faturamento = false;
  QString codigoRegime;        // the branch's tax regime code (CRT)
  bool ajuste = false;         // the adjustment flag handed to dest
  bool exportacao = false;
  bool importacao = false;
  bool ipiIncideFrete = false;
  bool servico = false;        // the items carry a service (FPossuiServico), for emit and dest
  // The import declaration of an import invoice (none otherwise), for det.
  std::shared_ptr<const TInfoImportacaoNFE> infoImportacao;
  double valorAproxTributos = 0; // the approximate-tax amount of an import complement, else 0
  double totalII = 0;          // the II total handed to total
  TTotaisNFe totais;           // what det accumulates for total
  double baseMercadorias = 0;  // TOTALNF - OUTRASDESPESAS
  QString textoIde;            // the origin number ide hands to det
  QString textoCobranca;       // what cobr hands to infAdic
  QString pasta;               // the folder the document is saved in
  QString nomeDestinatario, documentoDestinatario; // what dest hands to entrega and autXML
  // A group that cannot be written sets this: the assembly stops, with no file.
  QString erro;
};

using TConstrutorGrupoNFe = std::function<void(TMontagemNFe&)>;

// What the builder of the referenced documents (the NFref groups that close
// ide) receives from the identification group.
struct TReferenciasNFe {
  const TSessaoNFe* sessao = nullptr;
  TContextoNFe* contexto = nullptr;
  xmlDocPtr documento = nullptr;
  xmlNodePtr ide = nullptr;               // the NFref groups are appended here
  const TConsulta* cabecalho = nullptr;
  const TPedidoestorno* estorno = nullptr; // the order's reversal record, when natOp found one
  const TColRestituicaoicmsstdev* restituicoes = nullptr; // the restitution rows read for natOp
  QString finalidade;                      // the document purpose
  QString tipoAjuste;                      // the operation's adjustment kind
};

// Writes the NFref groups; returns the origin number when the reference to the
// complemented note was written, else an empty text.
using TConstrutorReferenciasNFe = std::function<QString(TReferenciasNFe&)>;

// The logged branch as the key, ide and issuer groups read it.
struct TFilialNFe {
  QString codEmpresa, estado, cgc, codMunicipio, serieSintegra;
};

class TClassGerarXmlNfe {
public:
  TClassGerarXmlNfe() = delete;

  // ---- DOM writers ----
  // A new element in the namespace of the document's root (so no empty
  // namespace declaration is written), not attached.
  static xmlNodePtr FCriarElemento(xmlDocPtr documento, const QString& nome);
  static xmlNodePtr FCriarElemento(xmlDocPtr documento, const char* nome); // an ASCII name
  static void PAdicionarAtributo(xmlDocPtr documento, xmlNodePtr no, const QString& nome, const QString& valor);
  static void PAnexarNo(xmlNodePtr pai, xmlNodePtr filho);
  // Nothing is written when the value is empty or "0.000" (except for cEAN,
  // cEANTrib, IE, CNPJ, CPF and idEstrangeiro), "0.00" without keep-zero, or
  // blank without keep-blank; else the trimmed value as the element's text.
  static void PAdicionarTag(xmlDocPtr documento, xmlNodePtr pai, const QString& nome, const QString& valor,
                            bool manterZero = true, bool manterBranco = true);
  static void PAdicionarTag(xmlDocPtr documento, xmlNodePtr pai, const char* nome, const QString& valor,
                            bool manterZero = true, bool manterBranco = true);
  // The text of the first child element of that name (empty when none).
  static QString FTextoFilho(xmlNodePtr pai, const QString& nome);
  // The sums of the det groups of `infNFe`.
  static TSomasItensNFe FSomarItensDocumento(xmlNodePtr infNFe);
  // Compares the totals group of a written document with its items; the
  // refusal text, empty when they agree.
  static QString FConferirTotais(xmlNodePtr infNFe);

  // ---- value formats ----
  static QString FValorXML(int casas, double valor);
  static double FTruncarDecimais(int casas, double valor);
  static QString FDataXML(const QDate& data);
  static int FCodigoUF(const QString& uf);
  static QString FApenasDigitos(const QString& texto);
  static QString FRemoverZerosEsquerda(const QString& texto);
  static QString FTextoSemAcentos(const QString& texto);
  static bool FCfopCombustivel(const QString& cfop);
  static QString FMascaraChaveAcesso(const QString& chave);
  static QString FMascaraDadosContingencia(const QString& dados);
  static QString FMascaraCNPJ(const QString& cnpj);
  static QString FMascaraCPF(const QString& cpf);
  static QString FTelefoneXML(const QString& texto);

  // ---- access key and root ----
  // Refuses (EErro naming both) a state code of 0 or a CNPJ without 14 digits.
  static QString FGerarChaveAcesso(const TSessaoNFe& sessao, int codigoUF, const QString& cnpj, const QDate& emissao,
                                   const QString& serie, const QString& numero, const QString& tpEmis);
  static QString FDigitoVerificador(const QString& digitos);
  static xmlNodePtr FCriarInfNFe(const TSessaoNFe& sessao, xmlDocPtr documento, xmlNodePtr nfe, const QString& chave);
  static QString FAlteraChaveAcesso(const QString& chave, const QString& tpEmis);
  static QString FVerificaChaveAcesso(const QString& chave, const QString& cnpj, const QDate& emissao);

  // ---- date-time with the state's offset ----
  static QString FDataHoraFuso(const TSessaoNFe& sessao, const QString& uf, const QDateTime& momento);
  // "dd/mm/yyyy" or "yyyy-mm-dd" date text and "hh:mm[:ss]" time text; EErro when not a date-time.
  static QDateTime FDataHoraTexto(const QString& data, const QString& hora);

  // ---- fiscal look-ups ----
  static void PObterPercentualPisCofins(TConexaoBanco* conexao, const QString& codEmpresa, const QString& tipo,
                                        double& percPis, double& percCofins, QString& erro);
  static QString FCampoParamSped(TConexaoBanco* conexao, const QString& codEmpresa, const QString& coluna);
  static bool FDevolucaoCompra(TConexaoBanco* conexao, const QString& codOper);
  static bool FIPIIncideFrete(TConexaoBanco* conexao, const QString& codOper);
  static QString PVerificarCSOSN(const TSessaoNFe& sessao, const QString& numNf, const QString& codEmpresa,
                                 const QString& serie);
  static QString FMD5ArquivoAnexoX(TConexaoBanco* conexao);
  static QString FEstadoVeiculo(TConexaoBanco* conexao, const QString& placa);
  static QString FSqlImpDecimaisIPI();
  static bool FImpDecimaisIPI(const TSessaoNFe& sessao);
  static bool FPossuiAliquotaICMS(TConexaoBanco* conexao, const QString& codEmpresa, const QString& serie,
                                  const QString& numNf);
  static QString FCodigoRegimeTributario(const TSessaoNFe& sessao, const QString& codEmpresa);
  static int FRegimeTributarioFilial(TConexaoBanco* conexao, const QString& codEmpresa);
  static QString FCRTEmitente(TConexaoBanco* conexao, const QString& codEmpresa);
  static QString FRetornaSerieSintegraFiliais(TConexaoBanco* conexao, const QString& codEmpresa);
  static QString FCodFornecCliente(TConexaoBanco* conexao, const QString& codCliente);
  static QString FIndicadorISSFilial(TConexaoBanco* conexao, const QString& codEmpresa, int tipo);
  static bool FTruncarValores(TConexaoBanco* conexao, const QString& codEmpresa, const QString& serie,
                              const QString& numNf);
  static double FAliquotaICMSUFCliente(TConexaoBanco* conexao, const QString& codCliente);
  static QString FGrupoCombustivel(const TSessaoNFe& sessao);
  static void PProdutoANPNota(TConexaoBanco* conexao, const QString& codEmpresa, const QString& serie,
                              const QString& numNf, QString& codProdAnp, QString& descProdAnp);

  // ---- operation-type predicates ----
  static bool FRestituiICMSST(TConexaoBanco* conexao, const QString& codOper);
  static bool FRessarcimentoICMSST(TConexaoBanco* conexao, const QString& codOper);
  static int FApuracaoICMSST(TConexaoBanco* conexao, const QString& codOper);
  static bool FAjusteICMSSTDevolucao(TConexaoBanco* conexao, const QString& codOper);
  static int FTipoAjusteICMSST(TConexaoBanco* conexao, const QString& codOper);
  static bool FAnulacaoFrete(TConexaoBanco* conexao, const QString& codOper);
  static bool FNotaCreditoICMS(TConexaoBanco* conexao, const QString& codOper);
  // The six kept per document (FRestituiICMSST is asked per item).
  static void PAvaliarOperacao(TConexaoBanco* conexao, const QString& codOper, TContextoNFe& contexto);

  // ---- identification group ----
  static QString FTipoAjusteOperacao(TConexaoBanco* conexao, const QString& codOper);
  static QString FTipoNF(TConexaoBanco* conexao, const QString& codOper, TContextoNFe& contexto);
  static QString FFinalidadeNFe(TConexaoBanco* conexao, const QString& codOper, const QString& numNFOrigem,
                                TContextoNFe& contexto);
  static QString FDescricaoOperacao(TConexaoBanco* conexao, const QString& codOper);
  static QString FIndicadorPagamento(const TSessaoNFe& sessao, const QString& codEmpresa, const QString& codOper,
                                     const QString& codCliente, const QString& serie, const QString& numNf,
                                     const QString& codPedido, const QString& tipoPedido);
  // The invoices sharing an order with the given one (open; the caller owns it).
  static std::unique_ptr<TConsulta> FNotasDosPedidos(TConexaoBanco* conexao, const QString& codEmpresa,
                                                     const QString& serie, const QString& numNf);
  // natOp as the header and the operation type give it (without the
  // reversal and the special notes).
  static QString FNaturezaOperacao(const QString& nop, const QString& nop2, const QString& descricao);
  // "1" internal, "2" interstate, "3" abroad, by the first digit of the CFOP; EConversao when it is no digit.
  static QString FIdDest(const QString& natOp);
  // The builder of the NFref groups (an empty one removes it); without one
  // ide carries no reference and hands no origin number on.
  static void PRegistrarReferencias(TConstrutorReferenciasNFe construtor);
  // Writes ide under infNFe; returns the origin number for the items.
  static QString PGerarIde(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr documento,
                           xmlNodePtr infNFe, const TConsulta& cabecalho, const TFilialNFe& filial,
                           const QString& chave, const QString& tpNF, const QString& tpEmis,
                           const QString& serie, const QString& numero);

  // ---- referenced documents (NFref) ----
  // The NFref groups that close ide, the first case that applies: reversal,
  // restitution, compensation, complementary origin, coupon invoicing,
  // indirect export, producer counter-note, return. Gives the origin number
  // of a complementary note, else an empty text. A reference that no lookup
  // resolves stops the document (EErro naming the order and the document).
  static QString PGerarNFRef(TReferenciasNFe& referencias);
  // Registers PGerarNFRef as ide's reference builder.
  static void PRegistrarNFRef();
  // CDOPERC.CONTRANOTAPRODUTOR of the operation (zero-padded to three) is "S".
  static bool FContraNotaProdutor(TConexaoBanco* conexao, const QString& codOper);
  // The producer's note of the order as refNFP in `nfRef`, appended to ide
  // (nothing without a row: the caller keeps `nfRef`); the CT-e linked to the
  // invoice follows as an NFref of its own (refCTe).
  static void PGerarRefNFP(xmlDocPtr documento, xmlNodePtr nfRef, xmlNodePtr ide, const TConsulta& cabecalho,
                           const QString& codPedido, const QString& tipoPedido, const QString& codEmpresa);
  // The origin documents of the invoice's order (PEDIDOIDEVOLUCAO), open.
  static std::unique_ptr<TConsulta> FAbrirDocumentosOrigem(const TConsulta& cabecalho);
  // A sale return: one reference per origin document by its kind.
  static void PGerarNFRefDevolucaoVenda(xmlDocPtr documento, xmlNodePtr ide, const TConsulta& cabecalho);
  // A purchase return: the received invoices of the supplier, or an issued
  // invoice when the first origin is of kind "NP".
  static void PGerarNFRefDevolucaoCompra(xmlDocPtr documento, xmlNodePtr ide, const TConsulta& cabecalho,
                                         const QString& codFornec);
  // One reference of an origin row (`origem` on the row).
  static void PGerarRefNotaSaida(xmlDocPtr documento, xmlNodePtr ide, const TConsulta& cabecalho, const TConsulta& origem);
  static void PGerarRefECF(xmlDocPtr documento, xmlNodePtr ide, const TConsulta& cabecalho, const TConsulta& origem);
  static void PGerarRefCFeSAT(xmlDocPtr documento, xmlNodePtr ide, const TConsulta& cabecalho, const TConsulta& origem);
  static void PGerarRefNotaEntrada(xmlDocPtr documento, xmlNodePtr ide, const TConsulta& cabecalho,
                                   const TConsulta& origem, const QString& codFornec);
  // The series a reference writes: trimmed, "U" as the invoice branch's
  // SERIESINTEGRA; the received-invoice form also drops leading zeros.
  static QString FSerieReferenciaSaida(TConexaoBanco* conexao, const QString& serie, const QString& codEmpresa);
  static QString FSerieReferenciaEntrada(TConexaoBanco* conexao, const QString& serie, const QString& codEmpresa);

  // ---- issuer and recipient ----
  // CIDADES.CIDADE of the code without accents; CIDADES.CODMUNICIPIO; PAISES.NOMEPAIS (empty without a row).
  static QString FNomeCidade(TConexaoBanco* conexao, const QString& codCidade);
  static QString FCodigoMunicipio(TConexaoBanco* conexao, const QString& codCidade);
  static QString FNomePais(TConexaoBanco* conexao, const QString& codPais);
  // emit from the logged branch of the session; `codMunicipio` is the IBGE code of its city.
  static void PGerarEmit(const TSessaoNFe& sessao, xmlDocPtr documento, xmlNodePtr infNFe, const QString& codMunicipio);
  // What dest needs beyond the document.
  struct TEntradaDest {
    QString codEmpresa, codCliente, numNf, serie;
    bool exportacao = false, importacao = false;
    bool filialDestinataria = false; // an adjustment note addressed to the branch itself
    bool naoContribuinte = false;    // the header's CONTRIBUINTEICMS is 0
  };
  // dest from the walk-in recipient of the invoice, the customer or the
  // branch; leaves the recipient state and IE indicator in the context and
  // gives the recipient's name and CNPJ or CPF (empty abroad).
  static void PGerarDest(TConexaoBanco* conexao, TContextoNFe& contexto, xmlDocPtr documento, xmlNodePtr infNFe,
                         const TEntradaDest& entrada, QString& nome, QString& documentoDest);
  // entrega from the delivery columns of the order in the header, for the
  // recipient dest wrote.
  static void PGerarTagEntrega(TConexaoBanco* conexao, xmlDocPtr documento, xmlNodePtr pai, const TConsulta& cabecalho,
                               const QString& documentoDest, const QString& nomeDest);
  // At most one autXML: the logged branch's accountant CNPJ, else CPF, when
  // it is not the recipient's own document.
  static void PGerarTagAutXML(const TSessaoNFe& sessao, xmlDocPtr documento, xmlNodePtr pai, const QString& documentoDest);
  // Registers the emit, dest, entrega and autXML builders with the assembly.
  static void PRegistrarParticipantes();

  // ---- purchase and technical responsible ----
  // compra with the non-blank texts; nothing when all three are blank.
  static void PGerarTagCompra(const QString& notaEmpenho, const QString& numeroPedido, const QString& numeroContrato,
                              xmlDocPtr documento, xmlNodePtr pai);
  // Base64 of the SHA-1 of the CSRT followed by the access key.
  static QString FHashCSRT(const QString& chaveAcesso, const QString& csrt);
  // The 20-byte SHA-1 digest of the trimmed text, its characters taken as single bytes.
  static QByteArray FDigestSha1(const QString& texto);
  // Whether the technical responsible's dates are reached: the NFC-e key in
  // the NFC-e module, else either of the two NF-e keys.
  static bool FDatasRespTecAlcancadas(const TSessaoNFe& sessao);
  // infRespTec, once its dates are reached, for a branch whose state is listed
  // in "UF_GERARESPONSAVELTECNICO" and has its DADOSRESPONSAVELTECNICO row.
  // The CSRT is only hashed: never logged nor written.
  static void PGerarTagInfRespTec(const TSessaoNFe& sessao, xmlDocPtr documento, xmlNodePtr pai, const QString& uf,
                                  const QString& chaveAcesso);
  // ---- transport ----
  // A PARADIV date reached by the session's clock; a missing key or empty date is reached at once.
  static bool FDataParadivAlcancada(const TSessaoNFe& sessao, const QString& chave);
  // Whether veicTransp may be written (the vehicle rule of layout 4.00 once its date is reached).
  static bool FGerarVeiculoTransporte(const TSessaoNFe& sessao, const TFilialNFe& filial, const TConsulta& cabecalho);
  // VEICULOS.RNTC of the plate as stored, empty when it holds only dashes and slashes.
  static QString FRNTCVeiculo(TConexaoBanco* conexao, const QString& placa);
  // transp: modFrete, the carrier with its vehicle, and one vol with its seals.
  static void PGerarTransp(const TSessaoNFe& sessao, const TContextoNFe& contexto, xmlDocPtr documento, xmlNodePtr infNFe,
                           const TConsulta& cabecalho, const TFilialNFe& filial, const QString& codEmpresa,
                           const QString& numNf, const QString& serie, const QString& tipoAjuste);
  // Registers the compra and infRespTec builders with the assembly.
  static void PRegistrarCompraRespTec();
  // Registers the transp builder with the assembly.
  static void PRegistrarTransp();

  // ---- item taxes ----
  // The builders write into the item's imposto node from the item row (the
  // query of FSqlItens on its row) and the header row (FSqlCabecalho).
  // The parameters of the document, read once into the context.
  static const TParametrosImpostoNFe& FParametrosImposto(const TSessaoNFe& sessao, TContextoNFe& contexto,
                                                         const TConsulta& cabecalho);
  // The ICMS group: by CSOSN for a Simples Nacional issuer, else by CST, or
  // ICMSST for substitution items passed on; adds to the context's sums.
  static void PGerarICMS(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr documento, xmlNodePtr imposto,
                         const TConsulta& item, const TConsulta& cabecalho, const QString& crt);
  // One of the listed ANP fuel codes (case ignored).
  static bool FProdutoAnpListado(const QString& codProdAnp);
  // The ST (or, with `fcp`, the FCP-ST) withheld earlier on one unit of the
  // product in the logged branch up to the date; outputs not found are kept.
  // Any failure: "Houve um problema no calculo do ST Retido na nota.".
  static void PCalcularSTRetido(const TSessaoNFe& sessao, double& base, double& valor, double& icmsProprio,
                                double& aliqFcp, bool fcp, const QString& codProd, const QString& codGrade,
                                const QDate& data);
  // ESTADOS.ALIQICM of the logged branch's state, 0 when absent.
  static double FAliquotaInternaUF(const TSessaoNFe& sessao);
  // ALIQFCPPORUF.ALIQUOTA of the product for the logged branch's state, 0 when absent.
  static double FAliquotaFCPPorUF(const TSessaoNFe& sessao, const QString& codProd);
  // ALIQFCP of the active tax profile for the product, branch and operation
  // in the logged branch's state, 0 when none.
  static double FAliquotaFCPPerfil(const TSessaoNFe& sessao, const QString& codProd, const QString& codEmpresa,
                                   const QString& codOper);
  // The exempted ICMS of the invoice's items.
  static double FTotalICMSDesonerado(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                     const QString& serie);
  // "900" for a contributor; else "500" when the invoice (of that branch)
  // has an item with CSOSN "0500"; else "400".
  static QString FCSOSNEspecial(TConexaoBanco* conexao, const QString& codEmpresa, const QString& serie,
                                const QString& numNf, bool contribuinte);
  // ICMSUFDest for an interstate sale to a non-taxpayer with the item's rates.
  static void PGerarTagICMSUFDest(const TSessaoNFe& sessao, const TContextoNFe& contexto, xmlDocPtr documento,
                                  xmlNodePtr imposto, const TConsulta& item, const TConsulta& cabecalho);
  // IPI: `baseReserva` stands for an item without VLRBASEIPI; `tpNF` "1" outgoing.
  static void PGerarIPI(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr documento, xmlNodePtr imposto,
                        const TConsulta& item, const TConsulta& cabecalho, double baseReserva, const QString& tpNF);
  // IPI of a single-line complement invoice from its totals.
  static void PGerarIPIComplemento(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr documento,
                                   xmlNodePtr imposto, const TConsulta& cabecalho, double valor, double base);
  // PIS and COFINS by CST; the value written (cut to cents), 0 when not taxed.
  static double FGerarPIS(xmlDocPtr documento, xmlNodePtr imposto, const QString& cst, double base, double aliquota,
                          double valor);
  static double FGerarCOFINS(xmlDocPtr documento, xmlNodePtr imposto, const QString& cst, double base,
                             double aliquota, double valor);
  // ISSQN of a service item.
  static void PGerarISSQN(TConexaoBanco* conexao, xmlDocPtr documento, xmlNodePtr imposto, const TConsulta& item,
                          const QString& codProd, double base, const QString& codMunicipio, const QString& codEmpresa,
                          bool issRetido);
  // DI with its adi under the item's prod; EErro naming the product when the
  // declaration has no addition for it (not for a complement).
  static void PGerarGrupoDI(xmlDocPtr documento, xmlNodePtr prod, const TInfoImportacaoNFE& info,
                            const QString& codProd, bool complemento);
  // II from the product's addition (EErro naming the product without one).
  static void PGerarGrupoII(xmlDocPtr documento, xmlNodePtr imposto, const TInfoImportacaoNFE& info,
                            const QString& codProd);
  static void PGerarGrupoIIValores(xmlDocPtr documento, xmlNodePtr imposto, double base, double valor);

  // ---- items (det) ----
  // What the item builder receives beyond the document and the rows.
  struct TEntradaDet {
    QString tpNF;                 // "1" outgoing, else "0"
    QString codMunicipio;         // IBGE code of the logged branch's city
    QString codEmpresa;           // the invoice's branch
    QString numNFOrigem;          // what ide hands over (empty without the origin reference)
    const TInfoImportacaoNFE* infoImportacao = nullptr;
    bool ipiIncideFrete = false;
    bool exportacao = false;
    double valorAproxTributos = 0;
  };
  // The det groups of one document: one per item row, or the single
  // synthetic item of notes without goods. `erro` empty on success; else the
  // message that stops the document.
  static void PGravarDetalhamentoProduto(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr documento,
                                         xmlNodePtr infNFe, const TConsulta& cabecalho, TConsulta& itens,
                                         const TEntradaDet& entrada, TTotaisNFe& totais, QString& erro);
  // Registers the det builder with the assembly.
  static void PRegistrarDetalhamento();
  // The synthetic det of a note without goods (complement, adjustment,
  // settlement, restitution, credit note, freight annulment); false when the
  // note has real items to write.
  static bool FGerarItemSintetico(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr documento,
                                  xmlNodePtr infNFe, const TConsulta& cabecalho, TConsulta& itens,
                                  const TEntradaDet& entrada, const QString& crt, TTotaisNFe& totais, QString& erro);
  // Item look-ups.
  // 1 the manufacturer's reference, 2 the grid's bar code, 3 the sale unit's
  // bar code, 0 the product reference (also without a PARANFE row).
  static int FModoReferencia(const TSessaoNFe& sessao);
  static QString FCodigoBarrasUnidade(TConexaoBanco* conexao, const QString& codProd, const QString& unidade);
  // The current, unblocked serial numbers reserved for or moved by the order item, joined by " / ".
  static QString FNumerosSerie(TConexaoBanco* conexao, const QString& codEmpresa, const QString& tipoPedido,
                               const QString& codPedido, const QString& codProd, int idItem);
  static int FIdItemPorSequencia(TConexaoBanco* conexao, const QString& codEmpresa, const QString& tipoPedido,
                                 const QString& codPedido, const QString& codProd, const QString& sequencia);
  // The item id of the imported order's item matching the invoice's item (by its sequence).
  static int FIdItemPedidoImportado(TConexaoBanco* conexao, const TConsulta& cabecalho, const QString& codProd,
                                    int idItem);
  static bool FIncideMpDoBem(TConexaoBanco* conexao, const QString& codProd);
  static QString FValorPorExtenso(double valor);
  static double FTotalServicosPedido(TConexaoBanco* conexao, const QString& codPedido, const QString& codEmpresa);
  // "Perc. Diferim. ..." of the invoice's item of the product; empty without deferral.
  static QString FTextoDiferimento(TConexaoBanco* conexao, const QString& codEmpresa, const QString& codProd,
                                   const QString& numNf, const QString& serie, const QString& tipoPedido,
                                   const QString& codPedido);
  // Item specifics: fuel, lots and medicines, vehicles.
  static void PGerarComb(const TSessaoNFe& sessao, const TContextoNFe& contexto, xmlDocPtr documento,
                         xmlNodePtr prod, const TConsulta& item, const TConsulta& cabecalho);
  static void PGerarRastroMed(const TSessaoNFe& sessao, xmlDocPtr documento, xmlNodePtr prod, const TConsulta& item,
                              const TConsulta& cabecalho);
  // The lots of the product in the invoice: "Lote: .. Qtd: .. Fab: dd/mm/yyyy Val: dd/mm/yyyy" joined by "; ".
  static QString FTextoLotes(TConexaoBanco* conexao, const QString& codEmpresa, const QString& codProd,
                             const QString& serie, const QString& numNf);
  // The pump readings of the item's fuel sale; a failure only warns.
  static void PGerarTagEncerrante(const TSessaoNFe& sessao, xmlDocPtr documento, xmlNodePtr comb,
                                  const TConsulta& item, const QString& serie, const QString& numNf);
  // The taxable unit of a single-phase ANP product (false otherwise).
  static bool FUnidadeTributavelMonofasico(TConexaoBanco* conexao, const QString& codProdAnp, QString& unidade);
  static bool FGeraOrigemCombustivel(const TSessaoNFe& sessao, const QString& codProdAnp);
  // veicProd of the order item's vehicle; gives up to 500 characters of its text.
  static QString PGerarTagVeicProd(TConexaoBanco* conexao, xmlDocPtr documento, xmlNodePtr prod,
                                   const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido,
                                   const QString& codProd, const QString& codGrade, int idItem);

  // ---- document assembly ----
  // The builder of a group (an empty one removes it); a group without a builder is not written.
  static void PRegistrarGrupo(TGrupoNFe grupo, TConstrutorGrupoNFe construtor);
  // Whether the document carries the optional group, as the assembly decides.
  static bool FGrupoNecessario(TGrupoNFe grupo, const TMontagemNFe& montagem);
  // An import CFOP: character 1 or 6 of either CFOP text is "3".
  static bool FNatOperacaoImportacao(const QString& nop, const QString& nop2);
  // DEVVENDA of the operation type is "S".
  static bool FDevolucaoVenda(TConexaoBanco* conexao, const QString& codOper);
  // The import declaration of an import invoice with this invoice's
  // additions; the declaration itself is the complemented invoice's when its
  // number and series are both given. None when the invoice is no import or
  // has no declaration. Sets the context's import flag.
  static std::unique_ptr<TInfoImportacaoNFE> FInfoImportacao(TConexaoBanco* conexao, TContextoNFe& contexto,
                                                             const QString& codEmpresa, const QString& numNf,
                                                             const QString& serie, const QString& numNfComplementada,
                                                             const QString& serieComplementada);
  // Whether any item is a service: a service product or an item with ISS.
  // The query is left on its first row.
  static bool FPossuiServico(TConsulta& itens, const QString& codigoRegime);
  static TFilialNFe FFilial(TConexaoBanco* conexao, const QString& codEmpresa);
  static QString FSqlCabecalho();
  // `comAnp`: the ANP product table exists (older databases lack it).
  static QString FSqlItens(const QString& ordenarItensPor, bool comAnp);
  // Refuses an invoice with an item whose product is not registered.
  static void PVerificarProdutosItens(const TConsulta& cab, TConsulta& itens);
  // The sums of the items the totals and infAdic take (see TContextoNFe).
  static void PSomarItens(const TConsulta& cab, TConsulta& itens, TContextoNFe& contexto);
  // The products and grades of an invoice's items, one row per item.
  static QString FSqlProdutosNota();
  static QString FSerieChave(const TSessaoNFe& sessao, const TFilialNFe& filial, const QString& serie);
  static QString FNomeArquivoXml(const QString& pasta, const QString& numNf);
  // Builds "XML_NFE<number>.XML" in the folder; `erro` empty on success, and
  // no file at all on any error.
  static void PMontarXMLNFe(const TSessaoNFe& sessao, TConsulta& cabecalho, const QString& codEmpresa,
                            const QString& numNf, const QString& serie, const QString& tpEmis, const QString& pasta,
                            QString& chaveAcesso, bool faturamento, QString& erro);

  // ---- totals, billing, payment, additional information, export ----
  // vNF by the document's kind; EErro for an FCP complement without FCP nor FCP-ST.
  static double FValorNotaTotal(const TContextoNFe& contexto, const TConsulta& cabecalho, double produtos,
                                const QString& tipoAjuste, double icmsNotaCredito);
  // total under infNFe; keeps vNF in the context.
  static void PGerarTotal(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr documento, xmlNodePtr infNFe,
                          const TConsulta& cabecalho, const TTotaisNFe& totais, double totalII,
                          const QString& codEmpresa, const QString& tipoAjuste, double valorAproxTributos);
  static void PRegistrarTotal();
  // What cobr reads beyond the document.
  struct TEntradaCobranca {
    QString codEmpresa, codCliente, tipoPedido, codPedido, numNf, serie;
    QDate emissao;
    // The order's imported order (type, code) as the header's join read it;
    // read again when not given.
    bool importadoLido = false;
    QString tipoImportado, codImportado;
  };
  // cobr from the receivables of the invoice's order (or the order it was
  // imported from, or a service order) when they fit in vNF; gives the
  // billing document list for infAdic.
  static QString PGerarCobranca(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr documento,
                                xmlNodePtr infNFe, const TEntradaCobranca& entrada);
  static void PRegistrarCobranca();
  // The integer of a PARADIVEMP key of the branch (0 without it) and whether
  // its date is reached (a missing key or empty date is reached at once).
  static int FInteiroParadivEmp(TConexaoBanco* conexao, const QString& codEmpresa, const QString& chave);
  static bool FDataParadivEmpAlcancada(const TSessaoNFe& sessao, const QString& codEmpresa, const QString& chave);
  // The process the logged branch, or else the operation type, declares.
  static bool FProcessoReferenciado(const TSessaoNFe& sessao, const QString& codOper, QString& numero, QString& origem);
  // The FECP text of a Simples Nacional purchase return: "; Tot.FECP: R$..."
  // of the whole order under `total`, else " B.C.FECP: R$...; Alq.FECP: ...;
  // Vlr.FECP: R$..." of its item (product, item id); empty otherwise.
  static void PTextoFECP(const TSessaoNFe& sessao, const QString& codEmpresa, const QString& codPedido,
                         const QString& tipoPedido, const QString& codProd, const QString& codOper, int idItem,
                         bool total, QString& texto);
  // "Total ICMS Diferido referente a n item(s): R$..." of the invoice; empty without deferral.
  static void PTextoICMSDiferido(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                                 const QString& serie, const QString& codPedido, const QString& tipoPedido,
                                 QString& texto);
  // infAdic under infNFe, or nothing.
  static void PGerarInfAdic(const TSessaoNFe& sessao, const TContextoNFe& contexto, xmlDocPtr documento,
                            xmlNodePtr infNFe, const TConsulta& cabecalho, const QString& parcelas,
                            const QString& pastaXml = QString());
  // exporta from the invoice's COMPLNFE row, when its three places are filled.
  static void PGerarExporta(TConexaoBanco* conexao, xmlDocPtr documento, xmlNodePtr infNFe, const QString& codEmpresa,
                            const QString& numNf, const QString& serie);
  static void PRegistrarInfAdicExporta();

  // ---- distribution files, e-mail and DANFE values of an authorised NF-e ----
  // "NFE_<number>.xml" in PARANFE.DIRETORIOXML: PROTNFEASSINADAXML as it was
  // stored, or an nfeProc composed around the signed NF-e with the protocol
  // of its stored return; refused (EErro naming the note) without protocol.
  static void PGerarArquivoDistribuicao(TConsulta& consulta, const QString& codEmpresa, const QString& numNf,
                                        const QString& serie, QString& caminho);
  // "DANF<number>.xml": the signed NF-e behind an XML declaration.
  static void PGerarArquivoDanfe(TConsulta& consulta, const QString& codEmpresa, const QString& numNf,
                                 const QString& serie, QString& caminho);
  // The protNFe of the key in a stored return (a lot result, else a
  // synchronous answer), with its namespace declared; "---" and false when
  // it has none. Works through "<path less five characters>_r.xml", deleted
  // in every case.
  static bool FExtrairProtNFe(const QString& caminhoDistribuicao, const QString& chave, const QString& ns,
                              const QString& retorno, QString& protNFe);
  // Mails the NF-e to the customer's addresses (or the branch's); true when
  // the last message was sent. ENVIOEMAIL "S"/"N" per message.
  static bool FEnviarEmailNFe(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                              const QString& serie, const QString& anexo, bool cancelamento, bool paraFilial);
  static QStringList FCorpoEmailNFe(const QString& nome, const QString& empresa, const QString& numNf,
                                    const QString& ambiente, const QString& chave, const QString& url);
  // Sends through the shared e-mail window (shown for the settings first
  // when SMTP has no server); an address or subject holding a line break is
  // refused.
  static bool FEnviarEmail(const QString& para, const QString& assunto, const QString& corpo, const QString& anexo,
                           bool confirmacao, bool fechar);
  // IMPDANFE = "S" in a transaction of its own; EErro "Erro ao gravar status. Motivo: %s".
  static void PMarcarDanfeImpresso(TConexaoBanco* conexao, TConsulta& consulta, const QString& codEmpresa,
                                   const QString& numNf, const QString& serie);
  // The CST (origin and code) and the ICMS values the DANFE prints for an
  // item of a loaded NF-e: the first group with its code filled, else ICMS90.
  static void PValoresICMSItem(const std::shared_ptr<NfeXsd::TXMLICMS>& icms, QString& cst, QString& pMVAST,
                               QString& vICMSST, QString& vBCST, QString& pICMS, QString& vICMS, QString& vBC);
  // Validates the file (its name relative to PARANFE.DIRETORIOXML) against the
  // PARANFEXSD files of the type and the version (PARANFE.VERSAOLAYOUT when
  // empty); `resultado` empty when valid, else the error in plain words. Each
  // schema set is read once per process.
  static void FValidarXML(const TSessaoNFe& sessao, const QString& tipoArquivo, const QString& nomeArquivo,
                          const QString& codEmpresa, const QString& versao, QString& resultado);
  // The payments of the invoice fitted to vNF; EErro "É necessário informar o
  // código do pedido ou da nota fiscal." without order nor invoice number.
  static std::unique_ptr<TPag> FCarregarPagamentos(const TSessaoNFe& sessao, const TContextoNFe& contexto,
                                                   const QString& codEmpresa, const QString& tipoPedido,
                                                   const QString& codPedido, const QString& codCliente,
                                                   const QDate& emissao, const QString& numNf, const QString& serie,
                                                   bool faturamento);
  static double FSomaValorPago(const TColdetpag& lista);
  // The search of FCarregarPagamentos: the sale records of the invoice, its
  // orders and the documents linked to it, appended to `pag` (nothing for a
  // complementary or devolution invoice).
  static void PBuscarPagamentos(const TSessaoNFe& sessao, const TContextoNFe& contexto, TPag& pag,
                                const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido,
                                const QString& codCliente, const QDate& emissao, const QString& serie,
                                const QString& numNf, bool faturamento);
  // The entries the fit appends: "90" without payment (0 under layout 4.00
  // from DATA_NT_1.6), "99" "Receber" in cash, and a term payment of a code.
  static void PAdicionarSemPagamento(const TSessaoNFe& sessao, TPag& pag, const QString& codEmpresa, double valor);
  // The rows of an open payment query (INDPAG, TPAG, XPAG, VPAG, TPINTEGRA,
  // CNPJ, TBAND, CAUT, VTROCO) into entries of `pag`: a row joins the entry
  // made last in this call when it has the same tPag and, for a card, the
  // same card data; a row without value keeps its money change only under
  // `manterTroco`. XPAG is taken for "99" when `comXPag` (the date of the
  // NT 2020.006 1.20 reached). Of a joined query whose first column numbers
  // its branches, `ramo` (>= 0) takes the rows of that branch only.
  static void PCarregarDetPag(TPag& pag, TConsulta& q, bool manterTroco, bool comXPag, int ramo = -1);
  static void PAdicionarReceber(TPag& pag, double valor);
  static void PAdicionarPagamento(TPag& pag, const QString& tPag, double valor);
  // The orders imported into an order (CODEMPRESAPEDIDO, TIPOPEDIDO, CODPEDIDO,
  // blank NUMNF and SERIE, and the imported order's CODCLIENTE).
  static std::unique_ptr<TConsulta> FPedidosImportados(TConexaoBanco* conexao, const QString& codEmpresa,
                                                       const QString& tipoPedido, const QString& codPedido);
  // The payment texts, each one SQL text of the columns INDPAG, TPAG, XPAG,
  // VPAG, TPINTEGRA, CNPJ, TBAND, CAUT, VTROCO; `codigo` is the search's
  // default code ("15" or "99").
  static QString FSqlPagDinheiro(const TChavesPagamentoNFe& chaves);
  static QString FSqlPagDinheiroVP(const TChavesPagamentoNFe& chaves);
  static QString FSqlPagAVista(const TChavesPagamentoNFe& chaves, bool soLiquidadas, const QString& codigo);
  static QString FSqlPagAVistaVP(const TChavesPagamentoNFe& chaves, const QString& codigo);
  static QString FSqlPagAVistaOS(const TChavesPagamentoNFe& chaves, const QString& codigo);
  static QString FSqlPagCheque();
  static QString FSqlPagChequeVP();
  static QString FSqlPagCartaoCredito();
  static QString FSqlPagCartaoCreditoVP();
  static QString FSqlPagCartaoDebito();
  static QString FSqlPagCartaoDebitoVP();
  static QString FSqlPagValeAlimentacao();
  static QString FSqlPagValeAlimentacaoVP();
  static QString FSqlPagValeRefeicao();
  static QString FSqlPagValeRefeicaoVP();
  static QString FSqlPagValePresente();
  static QString FSqlPagValePresenteVP();
  static QString FSqlPagValeCombustivel();
  static QString FSqlPagValeCombustivelVP();
  static QString FSqlPagAPrazo(const TChavesPagamentoNFe& chaves, const QString& codigo);
  static QString FSqlPagAPrazoVP(const TChavesPagamentoNFe& chaves, const QString& codigo);
  static QString FSqlPagAPrazoOS(const TChavesPagamentoNFe& chaves, const QString& codigo);
  static QString FSqlPagCarteiraDigital(const TChavesPagamentoNFe& chaves);
  static QString FSqlPagCarteiraDigitalVP(const TChavesPagamentoNFe& chaves);
  static QString FSqlPagOutros(const TChavesPagamentoNFe& chaves);
  static QString FSqlPagOutrosVP(const TChavesPagamentoNFe& chaves);
  static QString FSqlPagCreditoLoja(const TChavesPagamentoNFe& chaves);
  static QString FSqlPagCreditoLojaVP(const TChavesPagamentoNFe& chaves, bool porPedidos);
  static QString FSqlPagDeposito();
  static QString FSqlPagDepositoVP();
  static QString FSqlPagConvenioCredito();
  static QString FSqlPagConvenioCreditoVP();
  // pag under infNFe.
  static void PGerarTagPag(const TSessaoNFe& sessao, TContextoNFe& contexto, xmlDocPtr documento, xmlNodePtr infNFe,
                           const QString& codEmpresa, const QString& tipoPedido, const QString& codPedido,
                           const QString& codCliente, const QDate& emissao, const QString& numNf, const QString& serie,
                           bool faturamento, bool usaFormaPagamentoNFCe = false);
  static void PRegistrarPagamento();
  // Registers every group builder, so PMontarXMLNFe writes the whole document.
  static void PRegistrarDocumentoCompleto();
};
