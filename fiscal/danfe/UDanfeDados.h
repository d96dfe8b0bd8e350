#pragma once
// What a DANFE prints, worked out from an authorised NF-e and the settings of
// its branch, without any window: the layout variant with its row counts, the
// item rows (`cdsDet`: item rows, continuation rows of long descriptions and
// the blank rows that fill the pages) and the named parameters of the header
// and footer. The database reads that feed it are in UDanfeBanco.h.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One row of `cdsDet`. Continuation and blank rows carry only Seq (and xProd).
struct TLinhaDanfe {
  int Seq = 0;
  QString Item, cProd, xProd, Ncm, cst, cfop, uCom, qCom, vUnCom, vUnTrib, vTotal, vTotalLiqProd, vDescItem, vbcIcms,
    vIcms, AliqIcms, vBcIcmsST, vIcmsST, Iva, vIpi, AliqIpi, QtdAdc;
  // A field by its name (letter case aside); empty for an unknown name.
  QString campo(const QString& nome) const;
};

// Named report parameters, looked up without regard to letter case.
class TParametrosRelatorio {
public:
  void define(const QString& nome, const QString& valor);
  QString valor(const QString& nome) const;
  bool contem(const QString& nome) const;
  QStringList nomes() const;

private:
  QMap<QString, QString> m_valores; // lower-case name -> value
  QMap<QString, QString> m_nomes;   // lower-case name -> name as defined
};

// A product of the invoice (NFSAIDI joined to PRODUTO).
struct TProdutoNotaDanfe {
  QString codProd, referencia, quantidadeAdicional;
};

// Everything a DANFE run takes besides the document itself.
struct TContextoDanfe {
  // Decimals of prices and quantities (a value outside 2..4 counts as 2).
  int decimaisPreco = 2, decimaisQtde = 2;
  // Branch settings (PARANFE and the other parameter tables).
  bool paisagem = false, impHoraSaida = false, impReferencia = false, impCstComoCsosn = false,
       impDescontoItem = false, impTotalItemPaisagemDesc = false, impDecimaisIpi = false, imRefFabricante = false,
       imDescCodAnp = false, mostrarCodCliente = false, quebraLinhaDadosAdicionais = false, substTribSaida = false,
       utilizaQuantidadeAdicional = false;
  // PARANFE.IMPDESCONTOITEM of the logged branch: the discount designs (the
  // invoice branch's own switch above sets the description widths).
  bool impDescontoItemLogada = false;
  QString concatenarProdutoGrade = QStringLiteral("1");
  QString campoLivre1, campoLivre2, urlConsulta;
  // The invoice header (NFSAIDC and its operation type).
  QString numNf, codCliente, horaSaida, codPrazo, descricaoPrazo;
  bool cancelado = false, ajusteOuC = false, anulacao = false;
  QList<TProdutoNotaDanfe> produtos;
  // COMPLNFE of the invoice.
  QString protocolo, protocoloConting, mensagemSefaz, codMensagemSefaz;
  QDateTime dataHoraProtocolo, dataHoraConting;
  // The date from which payment type 21 prints (null: always), and today.
  QDate dataCreditoLoja;
  QDate hoje = QDate::currentDate();
  // The run: printing (off: only the PDF, with the product check) and the
  // adjustment-kind operation that selects the "Ref" designs.
  bool imprimir = true, ajuste = false;
};

struct TDanfe {
  QString variante;
  int linhasPrimeira = 22, linhasSeguintes = 24;
  QList<TLinhaDanfe> cdsDet;
  TParametrosRelatorio parametros;
  double somaBCST = 0, somaICMSST = 0;
};

namespace danfe {

// "#,###,##0.<N zeros>" with the Brazilian separators from a text with "."
// as decimal point; blank gives "0,00"/"0" with `zero`, else empty; a text
// that is not a number raises EErro.
QString FFormataNumeroDanfe(const QString& texto, int decimais, bool zero);
// Day/month/year of an XML date or date-time (empty stays empty).
QString FFormataDataDanfe(const QString& data);
// The text cut at blanks into lines of at most `largura` characters (a word
// longer than that on a line of its own).
QStringList PQuebrarTexto(const QString& texto, int largura);
// Width of the description column for the settings and the variant.
int FLarguraDescricao(const TContextoDanfe& c, const QString& variante);
// Blanks that complete the last line of the text to `largura`.
QString FCompletaUltimaLinha(const QString& texto, int largura);
// Payment lines of the document: detPag entries (less one when more than one
// and there are duplicates) plus duplicates.
int FLinhasPagamento(int detPag, int dup);

// Reads the NF-e file (the signed NFe) and works out the DANFE. Fails with
// EErro (the product check, an unreadable file or number).
TDanfe FMontarDanfe(const QString& arquivoXml, const TContextoDanfe& contexto);

} // namespace danfe
