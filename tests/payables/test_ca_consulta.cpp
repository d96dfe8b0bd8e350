// The analytic query of open payables without its window: the lines and the
// total for a table of filters over one fixture (branch range, supplier,
// document type, supplier type, period, currency, post-dated cheques), and
// the statement's text, which never carries a typed value.
#include "UApoioCoAPAna.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "payables/queries/UConsultaCoAPAna.h"
#include <QRegularExpression>

namespace {

// One row of the filter table. The lines are compared as a list, so their order is checked
// together with their content, and the total is compared as text with two decimals.
struct CaCasoFiltro {
  const char* nome;
  TFiltroCoAPAna filtro;
  QStringList linhas;  // "branch|due|supplier name|type|code|amount"
  const char* total;
};

// The defaults form the widest query used here: branches 01 to 03, no supplier or type filter, a
// period that holds every fixture row, currency 01, no cheques. An empty string leaves that filter
// out. The arguments are positional, so a case that changes only the last one must repeat those
// before it.
TFiltroCoAPAna caFiltro(const char* emp1 = "01", const char* emp2 = "03", const char* fornec = "",
                        const char* tipoDocto = "", const char* tipoFor = "", QDate ini = QDate(1901, 1, 1),
                        QDate fim = QDate(2999, 1, 1), const char* moeda = "01", bool cheques = false)
{
  TFiltroCoAPAna f;
  f.CodEmpresa1 = QString::fromUtf8(emp1);
  f.CodEmpresa2 = QString::fromUtf8(emp2);
  f.CodFornec = QString::fromUtf8(fornec);
  f.TipoDocto = QString::fromUtf8(tipoDocto);
  f.TipoFor = QString::fromUtf8(tipoFor);
  f.DataIni = ini;
  f.DataFim = fim;
  f.CodMoeda = QString::fromUtf8(moeda);
  f.ChequePre = cheques;
  return f;
}

// Expected rows, declared in due-date order, the order the query returns them in. A case that
// takes a subset has to keep this sequence.
const QString kCaH = QStringLiteral("02|28/02/2024|BETA SA|DP|D7|15.00");
const QString kCaA = QStringLiteral("01|05/03/2024|ALFA LTDA|DP|D1|67.00");
const QString kCaP1 = QStringLiteral("01|08/03/2024|ALFA LTDA|CH|123456|70.00");
const QString kCaB = QStringLiteral("01|10/03/2024|BETA SA|NF|N1|200.00");
// This cheque belongs to supplier 000009, for which the query gives the fallback name instead of
// an empty one.
const QString kCaP2 = QStringLiteral("ZZ|15/03/2024|Fornecedor não definido|CH|771|30.00");
const QString kCaC = QStringLiteral("02|20/03/2024|ALFA LTDA|DP|D2|55.00");
const QString kCaF = QStringLiteral("03|02/04/2024|Fornecedor não definido|DP|D5|40.00");

// Flattens each result row into the text form of the expected constants, keeping the order
// received. Amounts are rounded to two decimals, so 40.00 converted at 5.50 reads 7.27.
QStringList caTextos(const QList<TLinhaCoAPAna>& linhas)
{
  QStringList r;
  for (const TLinhaCoAPAna& l : linhas)
    r << QStringList{l.CodEmpresa, l.DtVencimento.toString(QStringLiteral("dd/MM/yyyy")), l.NomeFornec, l.TipoDocto,
                     l.CodDocto, QString::number(l.Valor, 'f', 2)}
           .join(QLatin1Char('|'));
  return r;
}

} // namespace

class CaConsulta : public CaTesteConsulta {};

TEST_F(CaConsulta, LinhasETotalParaCadaFiltro)
{
  const QDate mar1(2024, 3, 1), mar10(2024, 3, 10);
  // Supplier and period also restrict the cheques, while document type and supplier type do not.
  // The ZZ cheque is listed for branches 02 to 03 although the 01 cheque is dropped: 15 + 30 + 55
  // + 40 = 140. The period's end date is inclusive, since N1 is due on 10 March. In currency 02
  // each row is divided by the rate of its own due date: D7 gives 15.00 / 4 = 3.75, D1 gives 67.00
  // / 5 = 13.40.
  const CaCasoFiltro casos[] = {
    {"todas as filiais do intervalo", caFiltro(), {kCaH, kCaA, kCaB, kCaC, kCaF}, "377.00"},
    {"com os cheques pré-datados", caFiltro("01", "03", "", "", "", QDate(1901, 1, 1), QDate(2999, 1, 1), "01", true),
     {kCaH, kCaA, kCaP1, kCaB, kCaP2, kCaC, kCaF}, "477.00"},
    {"um fornecedor", caFiltro("01", "03", "000001"), {kCaA, kCaC}, "122.00"},
    {"um fornecedor com cheques",
     caFiltro("01", "03", "000001", "", "", QDate(1901, 1, 1), QDate(2999, 1, 1), "01", true), {kCaA, kCaP1, kCaC},
     "192.00"},
    {"um tipo de documento", caFiltro("01", "03", "", "NF"), {kCaB}, "200.00"},
    {"tipo de documento não filtra cheques",
     caFiltro("01", "03", "", "NF", "", QDate(1901, 1, 1), QDate(2999, 1, 1), "01", true), {kCaP1, kCaB, kCaP2},
     "300.00"},
    {"um tipo de fornecedor", caFiltro("01", "03", "", "", "002"), {kCaH, kCaB}, "215.00"},
    {"tipo de fornecedor não filtra cheques",
     caFiltro("01", "03", "", "", "002", QDate(1901, 1, 1), QDate(2999, 1, 1), "01", true), {kCaH, kCaP1, kCaB, kCaP2},
     "315.00"},
    {"período com os dois extremos", caFiltro("01", "03", "", "", "", mar1, mar10, "01", true), {kCaA, kCaP1, kCaB},
     "337.00"},
    {"moeda 02: cada valor convertido na cotação do seu vencimento",
     caFiltro("01", "03", "", "", "", QDate(1901, 1, 1), QDate(2999, 1, 1), "02"),
     {"02|28/02/2024|BETA SA|DP|D7|3.75", "01|05/03/2024|ALFA LTDA|DP|D1|13.40", "01|10/03/2024|BETA SA|NF|N1|40.00",
      "02|20/03/2024|ALFA LTDA|DP|D2|10.00", "03|02/04/2024|Fornecedor não definido|DP|D5|7.27"},
     "74.42"},
    {"uma filial", caFiltro("02", "02"), {kCaH, kCaC}, "70.00"},
    {"cheque da filial ZZ fora do intervalo",
     caFiltro("02", "03", "", "", "", QDate(1901, 1, 1), QDate(2999, 1, 1), "01", true), {kCaH, kCaP2, kCaC, kCaF},
     "140.00"},
    {"nenhum resultado", caFiltro("01", "03", "", "", "", QDate(2030, 1, 1), QDate(2030, 12, 31), "01", true), {},
     "0.00"},
  };
  for (const CaCasoFiltro& c : casos) {
    SCOPED_TRACE(c.nome);
    // Starts at a value no case expects, so a query that leaves the total unwritten fails even
    // when the list is empty and 0.00 is due.
    double total = -1;
    const QList<TLinhaCoAPAna> linhas = FLinhasCoAPAna(TConexoesPrograma::get()->DbOrvalis(), c.filtro, &total);
    EXPECT_EQ(caTextos(linhas), c.linhas);
    EXPECT_EQ(QString::number(total, 'f', 2), QString::fromUtf8(c.total));
  }
}

TEST_F(CaConsulta, LinhaGuardaFornecedorRecebimentoEOrigem)
{
  const QList<TLinhaCoAPAna> linhas =
    FLinhasCoAPAna(TConexoesPrograma::get()->DbOrvalis(),
                   caFiltro("01", "03", "", "", "", QDate(1901, 1, 1), QDate(2999, 1, 1), "01", true));
  ASSERT_EQ(linhas.size(), 7);
  QStringList r;
  // CodMoeda is the document's own currency, not that of the query: D2 keeps 02 here, while its
  // amount in a currency 01 query is the converted 55.00.
  for (const TLinhaCoAPAna& l : linhas)
    r << QStringList{l.CodFornec, l.DoctoRecebido, l.Cheque ? "C" : "D", l.CodMoeda, l.Historico}.join('|');
  EXPECT_EQ(r, (QStringList{"000002|N|D|01|ANTIGO", "000001|S|D|01|COMPRA DE PAPEL", "000001|N|C|01|CHEQUE PRE: ALUGUEL",
                            "000002|N|D|01|SERVICO", "000009|N|C|01|CHEQUE PRE: MATRIZ", "000001|N|D|02|IMPORTACAO",
                            "000003|N|D|01|SEM NOME"}));
}

TEST_F(CaConsulta, TextoDaConsultaNaoLevaValorDigitado)
{
  TFiltroCoAPAna f = caFiltro("02", "03", "000123", "NF", "002", QDate(2024, 2, 3), QDate(2024, 7, 9), "02", true);
  const QString sql = FSqlCoAPAna(f);
  // Short codes are searched for with their quotes, as SQL literals, because the bare characters
  // could occur inside an identifier. The pieces 07 and 09 come from the end date.
  for (const char* digitado : {"000123", "'NF'", "002", "2024", "'02'", "'03'", "07", "09"})
    EXPECT_FALSE(sql.contains(QString::fromUtf8(digitado))) << digitado;
  // Only the filters' presence changes the text, never their values.
  TFiltroCoAPAna outro = caFiltro("01", "01", "000001", "DP", "001", QDate(2023, 1, 1), QDate(2023, 1, 2), "01", true);
  // Both filters fill the same fields and ask for cheques, so the two texts must be identical
  // although every value but the cheque flag differs.
  EXPECT_EQ(FSqlCoAPAna(outro), sql);

  // Every parameter of the text is bound.
  TConsulta q(TConexoesPrograma::get()->DbOrvalis());
  PPreparaCoAPAna(q, f);
  QStringList nomes;
  // The names are read back from the statement itself, so a parameter added to the text but not
  // bound is caught. One name may appear in several places, hence the removal of duplicates before
  // counting.
  FConverteParametros(q.SQL().Text(), nomes);
  nomes.removeDuplicates();
  EXPECT_EQ(nomes.size(), 7);
  for (const QString& n : nomes) EXPECT_FALSE(q.ParamByName(n).IsNull()) << n.toStdString();

  // A quote typed in a filter is a value like any other; a code longer than
  // its column matches nothing.
  const struct {
    const char* campo;
    const char* valor;
  } digitados[] = {{"fornecedor", "0'1"}, {"tipo", "'"}, {"tipo de fornecedor", "'1'"},
                   {"fornecedor", "0' OR '1'='1"}, {"tipo", "' OR 1=1"}, {"filial", "01' OR"}};
  for (const auto& d : digitados) {
    SCOPED_TRACE(std::string(d.campo) + " " + d.valor);
    TFiltroCoAPAna g = caFiltro();
    const QString campo = QString::fromUtf8(d.campo), valor = QString::fromUtf8(d.valor);
    // The names must match the table above exactly, because any other text falls through to the
    // supplier type.
    if (campo == "fornecedor") g.CodFornec = valor;
    else if (campo == "tipo") g.TipoDocto = valor;
    else if (campo == "filial") g.CodEmpresa1 = valor;
    else g.TipoFor = valor;
    double total = -1;
    EXPECT_TRUE(FLinhasCoAPAna(TConexoesPrograma::get()->DbOrvalis(), g, &total).isEmpty());
    EXPECT_EQ(total, 0);
  }
}

TEST_F(CaConsulta, MoedaSemCotacaoRecusaAConsulta)
{
  // Leaves D7, due on 28/02/2024, with no rate on or before its due date. The whole query is
  // refused with that date in the message, rather than the row being skipped or listed
  // unconverted.
  executar("DELETE FROM VLMOEDA WHERE DATACOTACAO < '2024-03-01'");
  EXPECT_EQ(mensagemDe([] {
              FLinhasCoAPAna(TConexoesPrograma::get()->DbOrvalis(),
                             caFiltro("01", "03", "", "", "", QDate(1901, 1, 1), QDate(2999, 1, 1), "02"));
            }),
            QStringLiteral("A moeda 02 não possui cotação cadastrada até 28/02/2024."));
}
