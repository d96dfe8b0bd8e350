/*
 * Runs the queries of the entry window on materials, headers, items, payables and stock movements,
 * and builds some of its messages. A query method closes one of the TConsulta members, writes its
 * SQL, binds the parameters and opens it through abre, whose result tells whether any row came.
 * The caller then reads the rows from that member, so a later call on the same member discards
 * them: the two item methods share NfEntrI, and the header lookup and both header lists share
 * NfEntrC. Database errors are not caught here and reach the caller. The free functions keep no
 * state.
 */
#include "purchasing/entry/UConsultasEntMat.h"
#include "core/funcoes/UTexto.h"
#include <QDate>
#include <QDateTime>

namespace entmat {

// UTF-8 bytes with \r as line break: convert with fromUtf8, since a Latin-1 conversion would spoil
// the accents. Being const, the pointer is visible to other units through an extern declaration
// that precedes it.
const char* const kAvisoFormulaPC =
  "Atenção: a fórmula do preço de custo esta vazia!\rNesta situação o sistema não terá como calcular o preço de "
  "custo,\ro preço médio e o preço de venda (se for o caso).\rPara incluir a fórmula favor utilizar a opção:\r"
  "cadastros -> parâmetros -> locais, e qualquer dúvida contactar a Ziv.";

const char* const kAvisoEstadoFilial =
  "Atenção: Não achou o estado da filial. Favor ir em \"Cadastros -> Filiais\"\re verificar se o estado da filial "
  "ativa esta informado e existe no cadastro de estados!\rDepois de corrigido o problema favor reiniciar o "
  "programa ou \rentrar com a senha novamente!";

// Keeps the last nine characters after trimming: "1234567890123" becomes "567890123". A shorter
// number comes back without padding, so "123" stays "123", and a query that needs the full width
// has to pad it itself.
QString FNumeroNf9(const QString& numero)
{
  const QString n = numero.trimmed();
  return n.size() > 9 ? n.right(9) : n;
}

// Decimals of a quantity according to its mask. An empty mask gives decimaisQtdeEnt; otherwise the
// characters after the point are counted: "###,##0.000" has 11 characters with the point at index
// 7, so 11 - 7 - 1 = 3.
int FDecimaisQuantidade(const QString& mascaraQuant, int decimaisQtdeEnt)
{
  if (mascaraQuant.isEmpty()) return decimaisQtdeEnt;
  const int ponto = mascaraQuant.indexOf(QLatin1Char('.'));
  return ponto < 0 ? int(mascaraQuant.size()) : int(mascaraQuant.size()) - ponto - 1;
}

QString FObservacaoPadrao(const QString& numeroNf, const QString& serie, const QString& modelo,
                          const QString& dataEmissao)
{
  // For "123", "1", "55" and "05/03/2024" the text is REF. NF "123-1/55" EMITIDA EM 05/03/2024.
  // The date goes in as received. The single arg call replaces the four marks in one pass, so a %
  // inside a value is not taken for another mark.
  return QStringLiteral("REF. NF \"%1-%2/%3\" EMITIDA EM %4")
    .arg(numeroNf.trimmed(), serie.trimmed(), modelo.trimmed(), dataEmissao);
}

// Chooses the warning about an empty suggestion-price formula by how the sale price is updated:
// "0" never, "1" always, "2" after confirmation. Another value gives an empty string, which the
// caller has to treat as nothing to show.
QString FAvisoFormulaPV(const QString& atualizarPV)
{
  if (atualizarPV == u"0")
    return QString::fromUtf8(
      "A sua fórmula de preço de sugestão esta vazia !\rApesar que o seu sistema esta configurado para nunca "
      "atualizar o preço\rde venda com o preço de sugestão, aconselhamos informar corretamente a\rfórmula em "
      "Cadastros -> Parâmetros -> Locais, para que o preço de sugestão seja calculado.");
  if (atualizarPV == u"1")
    return QString::fromUtf8(
      "A sua fórmula de preço de sugestão esta vazia !\rO seu sistema esta configurado para SEMPRE gravar o preço "
      "de venda,\rde acordo com preço de sugestão.\rNesta situação o sistema não terá como fazer o cálculo da "
      "sugestão, e\rconsequentemente atualizar a sua tabela de preços.\rPara informar a fórmula favor utilizar a "
      "opção :\rCadastros -> Parâmetros -> Locais, ou contacte a Ziv.");
  if (atualizarPV == u"2")
    return QString::fromUtf8(
      "A sua fórmula de preço de sugestão esta vazia !\rO seu sistema esta configurado para gravar o preço de "
      "venda de acordo com\rpreço de sugestão (após confirmação).\rNesta situação o sistema não terá como fazer o "
      "cálculo da sugestão.\rComo o sistema nunca grava preço de venda com 0, você terá oportunidade de\ralterar o "
      "preço de venda ao encerrar a Nf de entrada.\rDeixando 0 nada será alterado na sua tabela de preços.\rPara "
      "informar a fórmula favor utilizar a opção : \rCadastros -> Parâmetros -> Locais, ou contacte a Ziv.");
  return {};
}

// The caller supplies the end of the sentence in fim, punctuation included, because it follows the
// closing quote directly: branch "01" with "!" ends in "01"!.
QString FAvisoSemNotas(const QString& filial, const QString& fim)
{
  return QString::fromUtf8("Não existem notas de entradas cadastradas para a empresa \"") + filial +
         QLatin1Char('"') + fim;
}

// The queries are built on the same connection, so they see the same transaction state. The
// connection is received as a pointer and not released here; it must outlive this object.
TConsultasEntMat::TConsultasEntMat(TConexaoBanco* conexao)
  : QMateriais(conexao), NfEntrC(conexao), NfEntrI(conexao), MoviPag(conexao), DocuPag(conexao),
    MvGeral(conexao), CompMat(conexao), m_conexao(conexao)
{
}

// Common last step of the query methods. The query stays open after a true result and after a
// false one, so the caller can go on to read its fields or test IsEmpty.
bool TConsultasEntMat::abre(TConsulta& q)
{
  q.Open();
  return !q.IsEmpty();
}

// Finds a material by what the user typed. Up to six characters are taken as the code, padded to
// six; longer text is taken as the reference. If that finds nothing, a last attempt compares the
// text with CODMAT exactly as typed, which covers codes stored unpadded or longer than six.
bool TConsultasEntMat::FMontaSqlMat(const QString& codigo)
{
  QMateriais.Close();
  QMateriais.SQL().Clear();
  QMateriais.SQL() << QStringLiteral("Select * From Materiais");
  // The length alone decides: "123" searches for code "000123", while a seven-character text goes
  // to Referencia even if it is made of digits.
  if (codigo.size() <= 6) {
    QMateriais.SQL() << QStringLiteral("Where CodMat = :PCodMat");
    QMateriais.ParamByName(QStringLiteral("PCodMat")).setAsString(FZeroEsquerda(codigo, 6));
  } else {
    QMateriais.SQL() << QStringLiteral("Where Referencia = :PCodMat");
    QMateriais.ParamByName(QStringLiteral("PCodMat")).setAsString(codigo);
  }
  // Added after the parameter was bound, so the method relies on TConsulta keeping bound values
  // while the SQL text grows.
  QMateriais.SQL() << QStringLiteral("Order By CodMat");
  if (abre(QMateriais)) return true;
  QMateriais.Close();
  QMateriais.setSQL(QStringLiteral("Select * From Materiais Where CODMAT = :PCodMat"));
  QMateriais.ParamByName(QStringLiteral("PCodMat")).setAsString(codigo);
  return abre(QMateriais);
}

// Looks for the header by branch, supplier and number, and then, if numOrdNota was given, by
// branch, supplier and NumOrd. After a true result NfEntrC holds the header, whichever way found
// it.
bool TConsultasEntMat::FMontaSqlNfEntrC(const QString& filial, const QString& fornecedor, const QString& numero,
                                        const QString& numOrdNota)
{
  NfEntrC.Close();
  NfEntrC.setSQL(QStringLiteral("Select * From NfEntrCMat Where CodEmpresa = :PCodEmpresa "
                                "And CodFornec = :PCodFornec And NumeroNF = :PNumeroNF"));
  NfEntrC.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(FZeroEsquerda(filial, 2));
  NfEntrC.ParamByName(QStringLiteral("PCodFornec")).setAsString(FZeroEsquerda(fornecedor, 6));
  // Cut to nine first and padded afterwards, so both long and short numbers reach the stored
  // width: "123" is searched as "000000123".
  NfEntrC.ParamByName(QStringLiteral("PNumeroNF")).setAsString(FZeroEsquerda(FNumeroNf9(numero), 9));
  // One expression answers two cases: true when the number was found, false when it was not and
  // there is no NumOrd to try. The second search runs in the remaining case.
  if (abre(NfEntrC) || numOrdNota.isEmpty()) return !NfEntrC.IsEmpty();
  NfEntrC.Close();
  NfEntrC.setSQL(QStringLiteral("Select * From NfEntrCMat Where CodEmpresa = :PCodEmpresa "
                                "And CodFornec = :PCodFornec And NumOrd = Cast(:PNumOrd As VarChar(250))"));
  NfEntrC.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(FZeroEsquerda(filial, 2));
  NfEntrC.ParamByName(QStringLiteral("PCodFornec")).setAsString(FZeroEsquerda(fornecedor, 6));
  // NumOrd is compared as text, so it has to be padded to twelve to match.
  NfEntrC.ParamByName(QStringLiteral("PNumOrd")).setAsString(FZeroEsquerda(numOrdNota, 12));
  return abre(NfEntrC);
}

// Opens the items of one entry in NfEntrI. The number is bound as received, neither cut nor
// padded, so the caller passes it through FNumeroNf9 first; branch and supplier are padded here.
bool TConsultasEntMat::FMontaSqlNfEntrI(const QString& filial, const QString& numero, const QString& fornecedor)
{
  NfEntrI.Close();
  NfEntrI.setSQL(QStringLiteral("Select * From NfEntrIMat Where CodEmpresa = :PCodEmpresa "
                                "And NumeroNF = :PNumeroNF And CodFornec = :PCodFornec"));
  NfEntrI.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(FZeroEsquerda(filial, 2));
  NfEntrI.ParamByName(QStringLiteral("PNumeroNF")).setAsString(numero);
  NfEntrI.ParamByName(QStringLiteral("PCodFornec")).setAsString(FZeroEsquerda(fornecedor, 6));
  return abre(NfEntrI);
}

// Same query narrowed to one material, on the same NfEntrI: afterwards the other items of the
// entry are out of reach until FMontaSqlNfEntrI runs again. The browsing buttons use a row count
// of one to notice this.
bool TConsultasEntMat::FMontaSqlNfEntrICodMat(const QString& filial, const QString& numero,
                                              const QString& fornecedor, const QString& codMat)
{
  NfEntrI.Close();
  NfEntrI.setSQL(QStringLiteral("Select * From NfEntrIMat Where CodEmpresa = :PCodEmpresa "
                                "And NumeroNF = :PNumeroNF And CodFornec = :PCodFornec And CodMat = :PCodMat"));
  NfEntrI.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(FZeroEsquerda(filial, 2));
  NfEntrI.ParamByName(QStringLiteral("PNumeroNF")).setAsString(numero);
  NfEntrI.ParamByName(QStringLiteral("PCodFornec")).setAsString(FZeroEsquerda(fornecedor, 6));
  // The code read from the grid or typed by the user is brought to six characters, the width of
  // the stored code.
  NfEntrI.ParamByName(QStringLiteral("PCodMat")).setAsString(FZeroEsquerda(codMat, 6));
  return abre(NfEntrI);
}

// Opens payable movements by one of two keys. A NumOrd, when given, is used alone and the other
// arguments are ignored; without it the four fields of the document key apply together.
bool TConsultasEntMat::FMontaSqlMoviPag2(const QString& filial, const QString& tipoDocto, const QString& codDocto,
                                         const QString& fornecedor, const QString& numOrd)
{
  MoviPag.Close();
  MoviPag.SQL().Clear();
  // The constant condition lets whichever branch follows start its lines with And.
  MoviPag.SQL() << QStringLiteral("Select * From MoviPag") << QStringLiteral("Where 1=1");
  if (!numOrd.isEmpty()) {
    // The value is bound unpadded, unlike in FMontaSqlNfEntrC, so the caller must pass NumOrd in
    // its stored form.
    MoviPag.SQL() << QStringLiteral("And NumOrd = Cast(:PNumOrd As VarChar(250))");
    MoviPag.ParamByName(QStringLiteral("PNumOrd")).setAsString(numOrd);
  } else {
    MoviPag.SQL() << QStringLiteral("And CodEmpresa = :PCodEmpresa") << QStringLiteral("And TipoDocto = :PTipoDocto")
                  << QStringLiteral("And CodDocto = :PCodDocto") << QStringLiteral("And CodFornec = :PCodFornec");
    MoviPag.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(FZeroEsquerda(filial, 2));
    MoviPag.ParamByName(QStringLiteral("PTipoDocto")).setAsString(tipoDocto);
    // Type and document code are compared as given; of this key, branch and supplier are the parts
    // padded here.
    MoviPag.ParamByName(QStringLiteral("PCodDocto")).setAsString(codDocto);
    MoviPag.ParamByName(QStringLiteral("PCodFornec")).setAsString(FZeroEsquerda(fornecedor, 6));
  }
  return abre(MoviPag);
}

// Opens the payable documents, choosing the key as FMontaSqlMoviPag2 does: NumOrd alone when
// given, otherwise branch, document code and supplier. The result may therefore hold documents of
// more than one type.
bool TConsultasEntMat::FMontaSqlDocuPag(const QString& filial, const QString& /*tipoDocto*/,
                                        const QString& codDocto, const QString& fornecedor, const QString& numOrd)
{
  DocuPag.Close();
  DocuPag.SQL().Clear();
  DocuPag.SQL() << QStringLiteral("Select * From DocuPag") << QStringLiteral("Where 1 = 1");
  if (!numOrd.isEmpty()) {
    DocuPag.SQL() << QStringLiteral("And NumOrd = Cast(:PNumOrd As VarChar(250))");
    DocuPag.ParamByName(QStringLiteral("PNumOrd")).setAsString(numOrd);
  } else {
    DocuPag.SQL() << QStringLiteral("And CodEmpresa = :PCodEmpresa") << QStringLiteral("And CodDocto = :PCodDocto")
                  << QStringLiteral("And CodFornec = :PCodFornec");
    DocuPag.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(FZeroEsquerda(filial, 2));
    DocuPag.ParamByName(QStringLiteral("PCodDocto")).setAsString(codDocto);
    DocuPag.ParamByName(QStringLiteral("PCodFornec")).setAsString(FZeroEsquerda(fornecedor, 6));
  }
  return abre(DocuPag);
}

// Opens stock movements with the filters that were given. The branch is required; an empty
// argument drops its condition and widens the result, so a call with the branch alone brings its
// whole movement.
bool TConsultasEntMat::FMontaSqlMvGeral(const QString& filial, const QString& tipoAgente, const QString& agente,
                                        const QString& documento, const QString& codMat, const QString& grade,
                                        const QString& data, const QString& tipoMov)
{
  MvGeral.Close();
  MvGeral.SQL().Clear();
  MvGeral.SQL() << QStringLiteral("Select * From MvGeralMat") << QStringLiteral("Where CodEmpresa = :PCodEmpresa");
  MvGeral.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(FZeroEsquerda(filial, 2));
  // Adds the condition and binds its value in one step, so that no parameter is left in the SQL
  // without a value and none is bound that the SQL lacks.
  const auto condicao = [this](const QString& linha, const QString& param, const QString& valor) {
    MvGeral.SQL() << linha;
    MvGeral.ParamByName(param).setAsString(valor);
  };
  if (!codMat.isEmpty()) condicao(QStringLiteral("And CodMat = :PCodMat"), QStringLiteral("PCodMat"), FZeroEsquerda(codMat, 6));
  if (!grade.isEmpty()) condicao(QStringLiteral("And CodGrade = :PCodGrade"), QStringLiteral("PCodGrade"), QStringLiteral("000"));
  if (!tipoAgente.isEmpty()) condicao(QStringLiteral("And TipoAgente = :PTipoAgente"), QStringLiteral("PTipoAgente"), tipoAgente);
  // Agent and document are compared as received, while the material code is padded: the caller has
  // to pass these two in their stored width.
  if (!agente.isEmpty()) condicao(QStringLiteral("And CodigoAgente = :PCodigoAgente"), QStringLiteral("PCodigoAgente"), agente);
  if (!documento.isEmpty()) condicao(QStringLiteral("And Documento = :PDocumento"), QStringLiteral("PDocumento"), documento);
  // The date needs its own block because it is bound as a date and not as text. It must come as
  // dd/MM/yyyy: "05/03/2024" becomes 5 March at midnight, and text in another form gives an
  // invalid date. The comparison is by equality, not by range.
  if (!data.isEmpty()) {
    MvGeral.SQL() << QStringLiteral("And Dt_Movimento = :PDtMovimento");
    MvGeral.ParamByName(QStringLiteral("PDtMovimento"))
      .setAsDateTime(QDateTime(QDate::fromString(data, QStringLiteral("dd/MM/yyyy")), QTime(0, 0)));
  }
  if (!tipoMov.isEmpty()) condicao(QStringLiteral("And TipoMov = :PTipoMov"), QStringLiteral("PTipoMov"), tipoMov);
  return abre(MvGeral);
}

// Opens the complement of a material for one branch. Both codes are padded here, so "123" and "1"
// are searched as "000123" and "01".
bool TConsultasEntMat::FMontaSqlCompMat(const QString& codMat, const QString& filial)
{
  CompMat.Close();
  CompMat.setSQL(QStringLiteral("Select * From CompMaterial Where CodMat = :PCodMat And CodEmpresa = :PCodEmpresa"));
  CompMat.ParamByName(QStringLiteral("PCodMat")).setAsString(FZeroEsquerda(codMat, 6));
  CompMat.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(FZeroEsquerda(filial, 2));
  return abre(CompMat);
}

// Lists the headers of a branch by supplier name and number. It takes over NfEntrC, so a header
// found earlier by FMontaSqlNfEntrC is no longer current. The join leaves out headers whose
// supplier is absent from Fornece.
bool TConsultasEntMat::FAbreNotasFilial(const QString& filial)
{
  NfEntrC.Close();
  NfEntrC.SQL().Clear();
  NfEntrC.SQL() << QStringLiteral("Select NFEntrCMat.*,Fornece.CodFornec,Fornece.Nome")
                << QStringLiteral("From NFEntrCMat, Fornece")
                << QStringLiteral("Where NFEntrCMat.CodFornec = Fornece.CodFornec")
                << QStringLiteral("And NFEntrCMat.CodEmpresa = Cast(:PCodEmpresa As VarChar(250))")
                << QStringLiteral("Order By Fornece.Nome , NFEnTrCMat.NumeroNf");
  // Bound as received: unlike the lookup by number, this list does not pad the branch, so it must
  // come with its two digits.
  NfEntrC.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(filial);
  return abre(NfEntrC);
}

// Lists the headers of a branch by entry date, optionally for one supplier, again in NfEntrC.
// Branch and supplier are bound without padding and must come in their stored form.
bool TConsultasEntMat::FPesquisaNotas(const QString& filial, const QDate& inicio, const QDate& fim,
                                      const QString& fornecedor, TOrdemPesquisaEntMat ordem)
{
  NfEntrC.Close();
  NfEntrC.SQL().Clear();
  // Shows the NFS-e number in place of the ordinary one when it is filled in; null and empty both
  // count as not filled. NFEntrCMat.* brings its own NumeroNF as well, so the result has two
  // columns of that name, the computed one first.
  NfEntrC.SQL() << QStringLiteral("Select IIF ( NfEntrCMat.NumeroNfse = '' or NfEntrCMat.NumeroNfse is null, ")
                << QStringLiteral("NfEntrCMat.NumeroNF, NfEntrCMat.NumeroNfse) as NumeroNF,")
                << QStringLiteral("NFEntrCMat.*,Fornece.CodFornec,Fornece.Nome")
                << QStringLiteral("From NFEntrCMat, Fornece")
                << QStringLiteral("Where (NFEntrCMat.CodFornec  = Fornece.CodFornec)")
                << QStringLiteral("And   (NFEntrCMat.CodEmpresa = :PCodEmpresa)")
                << QStringLiteral("And   (NfEntrCMat.DT_Entrada Between :PDataIni And :PDataFim)");
  // The condition and the binding further down depend on the same test and have to change
  // together, or a parameter would lack its value or its place in the SQL.
  if (!fornecedor.isEmpty()) NfEntrC.SQL() << QStringLiteral("And   (NfEntrCMat.CodFornec = :PCodFornec)");
  // Any order other than Fornecedor sorts by entry date.
  NfEntrC.SQL() << (ordem == TOrdemPesquisaEntMat::Fornecedor ? QStringLiteral("Order By Fornece.Nome")
                                                                : QStringLiteral("Order By NFEnTrCMat.DT_Entrada"));
  NfEntrC.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(filial);
  // Both limits are bound at midnight and Between includes both ends, so the same day in inicio
  // and fim finds the entries dated that day with time zero.
  NfEntrC.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(QDateTime(inicio, QTime(0, 0)));
  NfEntrC.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(QDateTime(fim, QTime(0, 0)));
  if (!fornecedor.isEmpty()) NfEntrC.ParamByName(QStringLiteral("PCodFornec")).setAsString(fornecedor);
  return abre(NfEntrC);
}

} // namespace entmat
