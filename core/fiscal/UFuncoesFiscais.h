#pragma once
// Fiscal questions of the windows that issue or receive invoices: which
// electronic documents the logged branch uses, the contingency authoriser of
// its state, the text of an NF-e denial, the CST IPI checks, the tax-
// substitution test of an ICMS code, item values of a purchase invoice, the
// export flag of an operation type, the NF-e certificate settings of the
// workstation, the NFS-e service of a product, the e-commerce code of an
// order and the per-branch price columns of a product search. Values are
// always bound as parameters.
#include <QString>

class QLineEdit;
class TConexaoBanco;

// The NFS-e service of a product in a municipality (LISTASERVICOSNFSE).
struct TListaServicosNfe {
  QString CodMunicipio;
  QString CodigoAtividade;
  QString DescricaoAtividade;
  QString CodigoListaServico;
  QString DescricaoListaServico;
  double AliquotaISS = 0;
  bool Isento = false; // ISENTO = "S"
};

// Use of fiscal documents by the session's logged branch: true when the
// parameter table has a column CODEMPRESA and the branch's row has a
// TIPOAMBIENTE. False without a logged branch.
bool FUtilizaNFe(TConexaoBanco* conexao);
bool FUtilizaNFCe(TConexaoBanco* conexao);
bool FUtilizaNFSe(TConexaoBanco* conexao);
// Table PARASAT exists with a column CODEMPRESA.
bool FExisteParaSat(TConexaoBanco* conexao);
// PARANF.UTILIZAREDF is "S" and the logged branch is in "SP".
bool FUtilizaREDF(TConexaoBanco* conexao);
// Registers the answers above (on the main window's CnOrvalis) as the
// windows' fiscal flags (TServicosJanelas::setUsoFiscal).
void PRegistraUsoFiscal();

// "VA", "VR" or empty, by the state of the branch.
QString FTipoContingencia(const QString& codEmpresa, TConexaoBanco* conexao);
// The denial text of a denied NF-e (COMPLNFE status "D"); empty otherwise.
void FMotivoDenegacaoNFe(const QString& codEmpresa, const QString& numNf, const QString& serie, QString& texto,
                         bool serieEletronica, bool formaCurta, TConexaoBanco* conexao);
// The text of a denial status ("301", "302", "303"); empty for any other.
QString FTextoDenegacaoNFe(const QString& statusProc, bool formaCurta);

bool FCstComSubstituicao(const QString& csosn, const QString& cst, bool ehCsosn);
// A blank edit passes. Otherwise the code is padded with zeros to two
// characters in the edit and must be registered in CST_IPI, else the warning
// "Código de CST IPI não cadastrado.", the edit focused and cleared, false.
bool PValidaCstIpi(TConexaoBanco* conexao, QLineEdit* edit);
// Whether CST_IPI holds the code as given (already padded).
bool FCstIpiCadastrado(TConexaoBanco* conexao, const QString& codigo);
// Warns when an entry CFOP (1, 2, 3) has a CST IPI of 50 or more, or an exit
// CFOP (5, 6, 7) one below 50; false when it warned. Blank values pass.
bool FValidaCstIpiCfop(const QString& cfop, const QString& cstIpi);
// The warning FValidaCstIpiCfop shows; empty when the pair passes.
QString FAvisoCstIpiCfop(const QString& cfop, const QString& cstIpi);

// CDOPERC.OPERACAOEXPORTACAO of the operation type (null, empty or absent: 0).
int FOperacaoExportacao(TConexaoBanco* conexao, const QString& codOper);
// The branch's NF-e certificate settings for this workstation (its disk
// serial), or else the branch's first row; empty when there is none.
void FTextoCertificadoNFe(TConexaoBanco* conexao, const QString& codEmpresa, QString& texto);
// The product's NFS-e service in the municipality of the city (or, when the
// city is blank, of the branch's city); empty when none.
void FListaServicoNFSe(TConexaoBanco* conexao, const QString& codProd, const QString& codEmpresa,
                       TListaServicosNfe& servico, const QString& codCidade);
// The order's e-commerce code (PEDIDOC.CODPEDIDOECOM when IDPEDIDOECOM is
// neither null nor 0); empty otherwise. A failure warns "Erro ao verificar se
// o pedido foi emitido via Ecommerce: " + the cause and gives false.
bool FCodPedidoEcommerce(TConexaoBanco* conexao, const QString& tipoPedido, const QString& codPedido, QString& codigo,
                         const QString& codEmpresa);
// The statement with the product's price columns read from PRECOFILIAL.
QString FSqlPrecoFilial(const QString& sql);

// Item values of a purchase invoice.
double FValorBaseIpi(const QString& modo, const QString& descontoReduzBase, double aliquotaIpi, double percDesconto,
                     double valorDesconto, double preco, double quantidade);
double FValorIcmsItem(const QString& tipoFiscal, double percBaseIcms, double aliquotaIcms, double aliquotaIpi,
                      double percDesconto, double valorDesconto, double preco, double quantidade);
