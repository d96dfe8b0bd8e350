// The prescription prints: how values are written, the text prints against
// golden lines, the payments of an order, the graphic page models and PDF,
// and the print parameters with their dispatch.
#include "UReceitasTeste.h"
#include "UCliqueUsuario.h"
#include "UDestinoImpressaoTeste.h"
#include "optics/receitas/UFormReceitas.h"
#include "reporting/textprint/UPrintFast.h"
#include "core/controles/UExecutorModal.h"
#include "optics/impressao/UFormConfigImpressaoReceita.h"
#include "optics/impressao/UFormatoReceita.h"
#include "optics/impressao/UParaimpreceita.h"
#include "optics/impressao/UdmImprimeReceitas.h"
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace formatoreceita;

TEST(FormatoReceita, GrausComoOsTextosOsEscrevem)
{
  const struct {
    // The formatting functions run while the table is being built, so each row already holds the
    // finished text.
    QString obtido;
    const char* esperado;
  } casos[] = {
    {FEsferico(-1.25), "-01,25"}, {FEsferico(0), " 00,00"},    {FEsferico(2.5), "+02,50"},
    {FEsferico(12.75), "+12,75"}, {FEsferico(99999), "      "}, {FAdicao(2.5), "+ 02,50"},
    {FAdicao(0), " 00,00"},       {FAdicao(99999), "      "},   {FEixo(90), "   090"},
    {FEixo(180), "   180"},       {FEixo(99999), "      "},     {FSimples(31.5), " 31,50"},
    {FSimples(-2), "-02,00"},     {FNumero(1234.5), "1.234,50"}, {FValor(1234.5), "      1.234,50"},
    {FDecimal(1), "1,00"},        {FDecimal(-1.25), "-1,25"},   {FDecimal(1234.5), "1.234,50"},
    {FEquilibrio(1, false), "Sim"}, {FEquilibrio(0, true), "Nao"}, {FEquilibrio(0, false), "   "},
    {FEquilibrio(2, true), "   "}, {FData(QDate()), ""},        {FData(QDate(2024, 6, 1)), "01/06/2024"},
  };
  // A spherical degree takes six characters whatever its sign, because zero gets a blank where the
  // sign would be; 99999 becomes six blanks, so the columns of the print stay aligned. For
  // FEquilibrio, the second argument decides whether 0 prints "Nao" or blanks, and a value other
  // than 0 or 1 prints blanks either way.
  for (const auto& c : casos) EXPECT_EQ(c.obtido, QString::fromUtf8(c.esperado));
  // The product line is filled with blanks up to the 120 columns of the print.
  EXPECT_EQ(FProdutoLente(QStringLiteral("000010 - LENTE")).size(), 120);
  EXPECT_TRUE(FProdutoLente(QStringLiteral("000010 - LENTE")).startsWith(QStringLiteral("000010 - LENTE |")));
  // A text placed at a column the line already passed follows directly.
  TLinhasTexto l;
  // This text is 48 characters long, so column 40 has already been passed when the colour is
  // placed: it is neither cut nor separated by a blank.
  l.texto(QStringLiteral("Tratamento: UM TRATAMENTO MUITO LONGO DE VERDADE"), 0);
  l.fim(QStringLiteral("Cor: AZUL"), 40);
  EXPECT_EQ(l.linhas().value(0), "Tratamento: UM TRATAMENTO MUITO LONGO DE VERDADECor: AZUL");
}

namespace {

class ImpressaoReceitas : public TesteReceitas {
protected:
  // Finds prescriptions by patient 00000002, which brings both of cadastro(): prescription 1
  // first, then 2. Searching for 00000001 would not do, since that customer owns the orders and
  // not the prescriptions.
  TColReceitas carrega()
  {
    TColReceitas lista;
    TColReceitas::PCarregaPorCampos(conexao(), lista, {QStringLiteral("00000002")}, QStringLiteral("CodCliente"));
    return lista;
  }
};

} // namespace

TEST_F(ImpressaoReceitas, TextoParcialNormalEVigilancia)
{
  cadastro();
  executar("update CAB_RECEITAOFTALMOLOGICA set DATAPROGLABORATORIO = null where CODIGO = '1'");
  TColReceitas todas = carrega();
  TColReceitas lista;
  // A list with prescription 1 alone, so the expected lines cover one block from its title to its
  // end.
  lista.FAdiciona(todas.FItem(0));
  TdmImprimeReceitas dm(conexao());
  const QStringList n = dm.FTextoReceitas(lista, false);
  const QString traco(120, QLatin1Char('-'));
  // The doctor's name stops after 21 characters, which turns PEREIRA into PER. "Receita Cancelada:
  // Sim" comes from the CANCELADA = 1 that cadastro() writes.
  const QStringList esperadoInicio = {
    "Receitas: ",
    "",
    "N. Venda: 000001      N. Receita:  1                        Filial:  01 - FILIAL UM",
    "Vendedor: 0001 - VENDEDOR UM",
    "Data Programada: ", // a missing date prints empty
    "Status da Receita: 02 - NO LABORATORIO                      Receita Cancelada: Sim",
    "Cliente (Paciente): 00000002 - JOAO PACIENTE",
    "Medico: 12345 - DR. JOSE DA SILVA PER                       Data Receita: 01/06/2024",
    "Bifocal/Multifocal: Sim",
    traco,
    traco,
    "|           | Esf. |  Cil.   |  Eixo  |  Dp     |  Ap     |  Prisma  |  Ad     | Equil.  |",
    traco,
  };
  ASSERT_GE(n.size(), esperadoInicio.size() + 12);
  EXPECT_EQ(n.mid(0, esperadoInicio.size()), esperadoInicio);
  const int i = int(esperadoInicio.size());
  EXPECT_EQ(n[i], "|Produto    |" + QStringLiteral("000010 - LENTE MULTIFOCAL -- 0007 | INCOLOR |").leftJustified(120));
  // The right far lens as stored: -1.25 as -01,25, the 99999 cylinder as blanks, 2.5 as + 02,50
  // and the balance flag 1 as Sim. Columns left out of the insert, such as the prism, print as
  // zeros.
  EXPECT_EQ(n[i + 1], "| Longe  |OD|-01,25|         |   090  |  00,00  |  00,00  |   00,00  | + 02,50  |  Sim    |");
  // No value and no product were given for the left far lens. Its degrees print as zeros, but
  // addition and balance stay blank, whereas the left near lens below, which has a product, shows
  // Nao for the balance.
  EXPECT_EQ(n[i + 4], "| Longe  |OE| 00,00|  00,00  |   000  |  00,00  |  00,00  |   00,00  |         |         |");
  EXPECT_EQ(n[i + 10], "| Perto  |OE| 00,00|  00,00  |   000  |  31,50  |  00,00  |   00,00  |         |  Nao    |");
  // The treatment takes 24 characters, so the colour starts at its own column 40.
  EXPECT_EQ(n[i + 13], QString::fromLatin1("Tratamento: ANTIRREFLEXO").leftJustified(40) + "Cor: AZUL");

  // Through the destination dialog: cancelled prints nothing; the preview
  // gets the lines (two copies: the block twice).
  dm.motor()->ForcarGuardarConteudo = true;
  int destinos = 0;
  // Stands in for the modal loop of the destination dialog: it presses the named button and counts
  // the dialogs, which proves the cancelled print did ask for a destination.
  TExecutorModal::setExecutor([&](QDialog* d) { return teste::respondeDestino(d, QStringLiteral("BtCancelar"), destinos); });
  dm.PImprimeReceitasTexto(conexao(), lista, true, false);
  EXPECT_EQ(destinos, 1);
  EXPECT_TRUE(dm.motor()->ConteudoGuardado().filter(QStringLiteral("N. Venda: ")).isEmpty());
  TExecutorModal::setExecutor(
    [&](QDialog* d) { return teste::respondeDestino(d, QStringLiteral("BtVisualizar"), destinos); });
  // Copies are expressed in the list itself: the same prescription added twice prints its block
  // twice.
  TColReceitas duas;
  duas.FAdiciona(lista.FItem(0));
  duas.FAdiciona(lista.FItem(0));
  dm.PImprimeReceitasTexto(conexao(), duas, true, false);
  EXPECT_EQ(dm.motor()->ConteudoGuardado().filter(QStringLiteral("N. Venda: 000001")).size(), 2);
  dm.PImprimeReceitasTexto(conexao(), TColReceitas{}, true, false);
  EXPECT_EQ(ultimaMensagem(), "Nenhuma receita para imprimir.");

  const QStringList v = dm.FTextoReceitas(lista, true);
  // The comparison starts at the third line, after the title and the blank line. This form has the
  // order date and both addresses in place of the order number and the seller.
  EXPECT_EQ(v.mid(2, 8),
            QStringList({"N. Receita:  1        Data Pedido: 10/06/2024               Filial:  01 - FILIAL UM",
                         "Data Entrega Receita: ",
                         "Status da Receita: 02 - NO LABORATORIO                      Receita Cancelada: Sim",
                         "Data Receita: 01/06/2024", "Cliente (Paciente): 00000002 - JOAO PACIENTE",
                         QString::fromUtf8("Endereço: RUA A, 10"),
                         QString::fromUtf8("Médico: 12345 - DR. JOSE DA SILVA PER"),
                         QString::fromUtf8("Endereço: AV DO MEDICO, 5")}));
}

// A cash sale with change, receivables (one of them received), a covenant,
// a bank payment; and the total print of two orders, each once.
TEST_F(ImpressaoReceitas, ParcelasETextoTotalDeCadaPedido)
{
  cadastro();
  // Cash of 100 with change of 20 must appear as one payment of 80.
  executar("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRDINHEIRO, VLRTROCO, DT_MOVIMENTO) values "
           "('01', '55', '000001', 100, 20, '2024-06-10')");
  // The originating document '55000001' joins order type 55 and order number 000001, which ties
  // each receivable to the order. A null vinculo is written as SQL null; C1 has one, and becomes
  // the covenant.
  const auto docurec = [&](const char* codigo, const char* venc, const char* vinculo) {
    executar(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, SITUACAO, "
                            "VALORDOCTO, VALORPAGO, VALORDEVOL, VALORDESC, DT_VENCIMENTO, CODVINCULO) values ('01', "
                            "'DP', '%1', '00000001', '55000001', '1', 50, 0, 0, 0, '%2', %3)")
               .arg(QString::fromLatin1(codigo), QString::fromLatin1(venc),
                    vinculo ? "'" + QString::fromLatin1(vinculo) + "'" : QStringLiteral("null")));
  };
  docurec("R1", "2024-07-10", nullptr);
  docurec("R2", "2024-08-10", nullptr);
  docurec("C1", "2024-09-10", "0001");
  executar("insert into CARTCON (CODIGO, NOME) values ('0001', 'CONVENIO SAUDE')");
  executar("insert into FORPGTO (CODFORMA, DESCFORMA) values ('01', 'PIX')");
  // R2 was received through form '01', named PIX above. This adds a payment line of its own beside
  // the receivable.
  executar("insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, VALORMOV, "
           "CODFORMAPGTO, DT_MOVIMENTO) values ('01', 'DP', 'R2', '00000001', '000000000001', '04', 50, '01', "
           "'2024-08-01')");
  TdmImprimeReceitas dm(conexao());
  QStringList parcelas;
  for (const TParcelaReceita& p : dm.PCarregaParcelas("000001", "55", "01"))
    parcelas << QStringLiteral("%1|%2|%3|%4").arg(p.FormaPagamento).arg(p.NumeroParcela).arg(p.ValorParcela).arg(
      FData(p.Vencimento));
  // Numbers follow the payments in order: cash 1, R1 2, R2 3, covenant 4. The PIX receipt repeats
  // number 3 and the due date of R2 because it settles that receivable, and so does not move the
  // count.
  EXPECT_EQ(parcelas, QStringList({"Dinheiro|1|80|10/06/2024", "Contas a Receber|2|50|10/07/2024",
                                   "Contas a Receber|3|50|10/08/2024", "PIX|3|50|10/08/2024",
                                   QString::fromUtf8("Convênio - CONVENIO SAUDE|4|50|10/09/2024")}));

  // The order's paid value: cash less change plus what its receivables paid.
  executar("update DOCUREC set SITUACAO = '2', VALORPAGO = 50 where CODDOCTO = 'R1'");
  ASSERT_EQ(dm.FPedidos("000001", "55", {}, "01").size(), 1);
  // 100 in cash less 20 of change plus the 50 paid on R1 gives 130.
  EXPECT_DOUBLE_EQ(dm.FPedidos("000001", "55", {}, "01")[0].value("VALORPAGO").toDouble(), 130);
  // R1 goes back to unpaid, because the total print checked further down expects a paid value of
  // 80,00.
  executar("update DOCUREC set SITUACAO = '1', VALORPAGO = 0 where CODDOCTO = 'R1'");
  // Items at the price of the order's sale type.
  executar("insert into TIPOVENDA (CODTVENDA, DESCRICAO, USARPRECO) values ('0002', 'ATACADO', 2)");
  executar("update PRODUTO set PRECO = 100, PRECO2 = 90 where CODPROD = '000010'");
  executar("update PEDIDOC set CODTVENDA = '0002' where CODPEDIDO = '000001'");
  ASSERT_EQ(dm.FItens("000001", "55", "01").size(), 1);
  // The order's sale type says USARPRECO 2, so the item takes PRECO2, 90, and not PRECO, 100.
  EXPECT_DOUBLE_EQ(dm.FItens("000001", "55", "01")[0].value("PRECOPRODUTO").toDouble(), 90);
  // The single-value lookups name only a fixed set of tables and columns.
  EXPECT_EQ(dm.FBuscaCampo("CLIENTE", "NOME", "CODCLIENTE", "00000002"), "JOAO PACIENTE");
  // The searched value is compared as data: no customer has this text as its code, so the result
  // is empty and no error is raised.
  EXPECT_EQ(dm.FBuscaCampo("CLIENTE", "NOME", "CODCLIENTE", "' or 1=1 --"), "");
  // Each pair must raise an error: a column outside the fixed set, a table outside it, and a table
  // name with a second statement attached. mensagemDe gives "(nenhum erro)" when nothing was
  // raised.
  for (const auto& [tabela, campo] : {std::pair{"CLIENTE", "SENHA"}, std::pair{"CADUSUA", "NOME"},
                                      std::pair{"CLIENTE C; DELETE FROM CLIENTE", "NOME"}})
    EXPECT_NE(mensagemDe([&] { dm.FBuscaCampo(tabela, campo, "CODCLIENTE", "1"); }), "(nenhum erro)") << tabela;

  // Both orders of the list, each once, with its own prescription.
  const TColReceitas lista = carrega();
  const QStringList t = dm.FTextoTotal("000001", lista, "00000001", "01", "55");
  const QString traco(120, QLatin1Char('-'));
  EXPECT_EQ(t.mid(0, 4), QStringList({"Venda", traco, "",
                                      QStringLiteral("Nro.Venda:   000001").leftJustified(62) +
                                        QStringLiteral("Filial: ").leftJustified(18) + "01 - FILIAL UM"}));
  // The payment columns are 37, 12, 16 and 12 characters wide; 80,00 is first aligned to the right
  // in 14 and then filled up to 16.
  EXPECT_TRUE(t.contains(QStringLiteral("Dinheiro").leftJustified(37) + QStringLiteral("1").leftJustified(12) +
                         QStringLiteral("         80,00").leftJustified(16) +
                         QStringLiteral("10/06/2024").leftJustified(12)))
    << t.join('\n').toStdString();
  QStringList vendas;
  for (const QString& linha : t.filter(QStringLiteral("Nro.Venda: "))) vendas << linha.left(19);
  EXPECT_EQ(vendas, QStringList({"Nro.Venda:   000001", "Nro.Venda:   000002"}));
  // Anchored at the start of the line to count the headings of the prescriptions: one for each
  // order, since each order brings only its own.
  EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^N. Venda: "))).size(), 2);
  // Each order's prescriptions open as the prescriptions print does.
  const int observacao = int(t.indexOf(QStringLiteral("Observacao: ")));
  ASSERT_GE(observacao, 0);
  // Only the first 22 characters of the last line are really compared; the rest is copied from the
  // print itself, as the first test already checks that heading in full.
  EXPECT_EQ(t.mid(observacao, 5), QStringList({"Observacao: ", "", "Receitas: ", "",
                                               QStringLiteral("N. Venda: 000001").leftJustified(22) +
                                                 t.value(observacao + 4).mid(22)}));
  EXPECT_EQ(t.count(QStringLiteral("Receitas: ")), 2);
  // Only order 000001 has payments, so a second cash line would mean they were printed under the
  // other order as well.
  EXPECT_EQ(t.filter(QStringLiteral("Dinheiro")).size(), 1);
  EXPECT_EQ(t.count(QString(120, QLatin1Char('='))), 2);
  // Quantities as "##,##0.00"; the footer's totals written in place, the paid
  // value right after its label.
  EXPECT_FALSE(t.filter(QRegularExpression(QStringLiteral("^ \\| \\d{1,2},\\d\\d +\\| "))).isEmpty())
    << t.join('\n').toStdString();
  // The order's own total was never filled in and prints as 0,00. The paid value starts at column
  // 40 and shows the 80 of cash after change, R1 being unpaid again.
  EXPECT_TRUE(t.contains(QStringLiteral("Total Pedido: 0,00").leftJustified(40) + QStringLiteral("Valor Pago: 80,00")))
    << t.join('\n').toStdString();
}

// The cheques of an order sold through a coupon: coupon numbers repeat from
// one till to another, so only the closing of the order's own machine
// brings its cheques; a machine without that closing falls back to the
// cheques of the order's document.
TEST_F(ImpressaoReceitas, ChequesDoCupomSoDoProprioCaixa)
{
  cadastro();
  // Both closings carry coupon 000123 on purpose; only the till and the machine tell them apart.
  const auto encerra = [&](const char* pdv, const char* maquina) {
    executar(QStringLiteral("insert into ENCERRA (CODEMPRESA, PDV, CUPOM, MAQUINA) values ('01', '%1', '000123', '%2')")
               .arg(QString::fromLatin1(pdv), QString::fromLatin1(maquina)));
  };
  encerra("0001", "001");
  encerra("0002", "002");
  // origem is what links a cheque to its sale. 5601000123 and 5602000123 contain the last two
  // digits of the till, 01 or 02, followed by the coupon 000123, while 55000001 is the order's own
  // document, type and number.
  const auto cheque = [&](const char* numero, const char* origem, int valor, const char* sacado) {
    executar(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NUMDOCORIG, "
                            "VLRCHEQUE, DT_ENTRADA, SACADO) values ('01', '0001', '00012', '777', '%1', '%2', %3, "
                            "'2024-06-10', '%4')")
               .arg(QString::fromLatin1(numero), QString::fromLatin1(origem), QString::number(valor),
                    QString::fromLatin1(sacado)));
  };
  cheque("1", "5601000123", 10, "CLIENTE DO CAIXA UM");
  cheque("2", "5602000123", 20, "CLIENTE DO CAIXA DOIS");
  cheque("3", "55000001", 30, "CLIENTE DO PEDIDO");
  const struct {
    const char* maquina;
    QStringList cheques;
  } casos[] = {
    {"002", {"Cheque|1|20|CLIENTE DO CAIXA DOIS"}},
    {"001", {"Cheque|1|10|CLIENTE DO CAIXA UM"}},
    {"009", {"Cheque|1|30|CLIENTE DO PEDIDO"}},  // no closing of that machine
  };
  TdmImprimeReceitas dm(conexao());
  const auto cheques = [&] {
    QStringList r;
    // Cheques are picked out of all the payments of the order, so the number in each line is its
    // place in the complete sequence; with no other payment here it is 1.
    for (const TParcelaReceita& p : dm.PCarregaParcelas("000001", "55", "01"))
      if (p.FormaPagamento == u"Cheque")
        r << QStringLiteral("%1|%2|%3|%4").arg(p.FormaPagamento).arg(p.NumeroParcela).arg(p.ValorParcela).arg(p.Sacado);
    return r;
  };
  for (const auto& c : casos) {
    // Only the machine on the order changes between cases. For 002 the closing found is that of
    // till 0002, which leads to cheque 2 and its value of 20.
    executar(QStringLiteral("update PEDIDOC set NUMCUPOM = '000123', MAQUINA = '%1' where CODPEDIDO = '000001'")
               .arg(QString::fromLatin1(c.maquina)));
    EXPECT_EQ(cheques(), c.cheques) << c.maquina;
  }
  // Closings that do not keep the machine: a coupon number two tills used
  // brings neither; used by one till only, it brings that till's cheques.
  for (const QString& indice :
       linhas("select distinct trim(S.RDB$INDEX_NAME) from RDB$INDEX_SEGMENTS S join RDB$INDICES I on "
              "I.RDB$INDEX_NAME = S.RDB$INDEX_NAME where I.RDB$RELATION_NAME = 'ENCERRA' and S.RDB$FIELD_NAME = "
              "'MAQUINA'"))
    executar("drop index " + indice);
  // Indexes that name the column were dropped just before, as they can stop Firebird from dropping
  // it. The same dm object has already answered with the column present, so it must also cope with
  // the table changing under it.
  executar("alter table ENCERRA drop MAQUINA");
  // Both tills closed a coupon 000123 and nothing tells them apart any more, so the result falls
  // back to the cheque of the order's document, 30.
  EXPECT_EQ(cheques(), QStringList({"Cheque|1|30|CLIENTE DO PEDIDO"}));
  // With one closing left the coupon is no longer ambiguous, and the cheque of till 0002 is found
  // without the machine.
  executar("delete from ENCERRA where PDV = '0001'");
  EXPECT_EQ(cheques(), QStringList({"Cheque|1|20|CLIENTE DO CAIXA DOIS"}));
}

TEST_F(ImpressaoReceitas, PaginasGraficasEPdf)
{
  cadastro();
  TdmImprimeReceitas dm(conexao());
  const TColReceitas lista = carrega();
  // The memory table leaves a degree not informed empty.
  const QList<TLinhaDados> tabela = dm.PCarregaReceitas(lista);
  ASSERT_EQ(tabela.size(), 2);
  // The graphic print takes degrees without the leading zero of the text print: -1,25 here, -01,25
  // there. A degree stored as 99999 and one left out of the insert both become an empty text.
  EXPECT_EQ(tabela[0].value("LOD_ESFERICO").toString(), "-1,25");
  EXPECT_EQ(tabela[0].value("LOD_EIXO").toString(), "90,00");
  EXPECT_EQ(tabela[0].value("LOD_CILINDRICO").toString(), "");
  EXPECT_EQ(tabela[0].value("LOE_ADICAO").toString(), "");
  EXPECT_EQ(tabela[0].value("CODMEDICO").toString(), "12345"); // the CRM
  EXPECT_EQ(tabela[0].value("NUMRECEITA").toString(), "1");
  // Each lens named by product and grid; the standard grid by its own name.
  const std::pair<const char*, const char*> produtos[] = {
    {"LOD_PRODUTO", "000010 - LENTE MULTIFOCAL - 0007 - INCOLOR"},
    {"POE_PRODUTO", "000020 - LENTE SIMPLES - 0000 - GRADE PADRAO"},
    {"LOE_PRODUTO", ""},
  };
  for (const auto& [coluna, texto] : produtos) EXPECT_EQ(tabela[0].value(coluna).toString(), texto) << coluna;
  const auto parcial = dm.FPaginasParcial(lista, true);
  ASSERT_FALSE(parcial.isEmpty());
  QStringList textos;
  // The texts of all pages go into one list, so the checks below do not depend on where a page
  // breaks.
  for (const auto& p : parcial) textos << p.textos();
  EXPECT_TRUE(textos.contains(QString::fromUtf8("Receita (vigilância)")));
  EXPECT_TRUE(textos.contains("N. Venda: 000001"));  // the print's parameter
  EXPECT_TRUE(textos.contains("Venda: 000002"));     // each section with its own order
  EXPECT_TRUE(textos.contains("-1,25"));
  // Two copies of the second prescription, then the first: two rows of the
  // table each, the parameters of the list's first prescription only.
  TColReceitas copias;
  // Indexes and not codes: 1 is prescription 2, so the list starts with order 000002, and the
  // parameters below must be that order's.
  for (int k : {1, 1, 0}) copias.FAdiciona(lista.FItem(k));
  EXPECT_EQ(dm.PCarregaReceitas(copias).size(), 3);
  const QVariantMap parametros = dm.FParametrosParcial(copias, false);
  EXPECT_EQ(parametros.value("NroVenda").toString(), "000002");
  EXPECT_EQ(parametros.value("Filial").toString(), "01 - FILIAL UM");
  EXPECT_EQ(parametros.value("Vendedor").toString(), "0001 - VENDEDOR UM");
  // The patient's code with the order customer's name, as the prescription carries them.
  EXPECT_EQ(parametros.value("ClientePaciente").toString(), "00000002 - MARIA DO PEDIDO");
  EXPECT_EQ(parametros.value("Vigilancia").toString(), "N");
  EXPECT_EQ(dm.FParametrosParcial(copias, true).value("Vigilancia").toString(), "S");
  EXPECT_TRUE(textos.contains(QString::fromUtf8("Endereço do médico: AV DO MEDICO, 5")));
  const auto total = dm.FPaginasTotal("000001", lista, "00000001", "01", "55");
  ASSERT_EQ(total.size(), 2); // one page per order here
  EXPECT_TRUE(total[0].textos().contains("Venda 000001"));
  EXPECT_TRUE(total[1].textos().contains("Venda 000002"));
  // The graphic total reads an order once per run of its prescriptions next
  // to each other: order 1, order 2, order 1 again. The text total takes each
  // order once.
  TColReceitas alternadas;
  // As orders this list reads 1, 1, 2, 1. The first two are neighbours and share a page, the last
  // opens a new one: three pages from two orders.
  for (int k : {0, 0, 1, 0}) alternadas.FAdiciona(lista.FItem(k));
  const auto porSequencia = dm.FPaginasTotal("000001", alternadas, "00000001", "01", "55");
  ASSERT_EQ(porSequencia.size(), 3);
  EXPECT_TRUE(porSequencia[2].textos().contains("Venda 000001"));
  EXPECT_EQ(dm.FTextoTotal("000001", alternadas, "00000001", "01", "55").filter("Nro.Venda: ").size(), 2);
  // A cancelled item is printed by the graphic total, not by the text total.
  item("000001", "000020", 2, "CANCELADO", "'S'");
  QStringList graficos;
  for (const auto& p : dm.FPaginasTotal("000001", lista, "00000001", "01", "55")) graficos << p.textos();
  EXPECT_EQ(graficos.count("000020"), 2) << "order 2's item and order 1's cancelled one";
  // FItens leaves the cancelled item out, so order 1 still has a single item here.
  EXPECT_EQ(dm.FItens("000001", "55", "01").size(), 1);
  QTemporaryDir pasta;
  // The logo: only a readable image of at most 2 MB; a path that names no
  // image is never handed anywhere.
  const QString png = pasta.filePath("logo.png"), texto = pasta.filePath("logo.txt"),
                grande = pasta.filePath("grande.png");
  {
    // The braces close the files before they are used; until then part of their contents could
    // still be in memory and not on disk.
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(png));
    QFile t(texto);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("rm -rf /");
    QFile g(grande);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    QFile p(png);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    // A valid image followed by 3 MB of filling. It still begins as a good PNG, so it is the size
    // limit that refuses it and not the format.
    g.write(p.readAll());
    g.write(QByteArray(3 * 1024 * 1024, 'x'));
  }
  // Replaces the single parameter row, builds the pages again and looks for an item with image
  // data on the first page, so each call tests one path from the stored parameter to the page.
  const auto comLogo = [&](const QString& arquivo) {
    executar("delete from PARAPDV");
    executar("insert into PARAPDV (LOGOMARCA) values ('" + arquivo + "')");
    const auto paginas = dm.FPaginasTotal("000001", lista, "00000001", "01", "55");
    return std::any_of(paginas[0].Itens.cbegin(), paginas[0].Itens.cend(),
                       [](const TItemPaginaReceita& i) { return !i.Imagem.isEmpty(); });
  };
  EXPECT_FALSE(comLogo(texto));
  EXPECT_FALSE(comLogo(grande));
  EXPECT_FALSE(comLogo(pasta.filePath("nenhum.png")));
  EXPECT_TRUE(comLogo(png));
  const QString pdf = pasta.filePath("receitas.pdf");
  ASSERT_TRUE(TdmImprimeReceitas::FGravaPdf(dm.FPaginasTotal("000001", lista, "00000001", "01", "55"), pdf));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray dados = f.readAll();
  EXPECT_TRUE(dados.startsWith("%PDF"));
  // Counts page objects in the raw PDF. The line end after /Page keeps the page tree's /Pages from
  // being counted, and the three spellings allow for different spacing. One page for each order
  // gives 2.
  EXPECT_EQ(dados.count("/Type /Page\n") + dados.count("/Type /Page\r") + dados.count("/Type/Page\n"), 2)
    << "pages";
  // Without prescriptions the graphic total prints the given order even when
  // it was cancelled; the text total leaves a cancelled order out.
  executar("update PEDIDOC set FATURADO = 'X' where CODPEDIDO = '000001'");
  // With no prescriptions to name the orders, the order number passed as the first argument
  // decides what is printed.
  const auto semReceitas = dm.FPaginasTotal("000001", TColReceitas{}, "00000001", "01", "55");
  ASSERT_EQ(semReceitas.size(), 1);
  EXPECT_TRUE(semReceitas[0].textos().contains("Venda 000001"));
  EXPECT_TRUE(dm.FTextoTotal("000001", TColReceitas{}, "00000001", "01", "55").filter("Nro.Venda: ").isEmpty());
  executar("update PEDIDOC set FATURADO = null where CODPEDIDO = '000001'");
  // An empty partial print warns and prints nothing.
  dm.PImprimeParcialGrafica(conexao(), TColReceitas{}, false);
  EXPECT_EQ(ultimaMensagem(), "Nenhuma receita para imprimir.");
}

// The dispatch: saved row or the window, form, kind and copies.
TEST_F(ImpressaoReceitas, DespachoDaImpressao)
{
  cadastro();
  const TColReceitas lista = carrega();
  ASSERT_EQ(lista.Count(), 2);
  const struct {
    // The four characters are SALVAPADRAO, FORMAIMPRESSAO, NUMEROCOPIAS and OPCAOIMPRESSAO. S010
    // is partial, two copies, text and gives 1,1,2,2; S101 is total, one copy, graphic and gives
    // 1,2.
    const char* salvo;  // "SFNO" of PARAIMPRECEITA, "" for no row
    const char* tela;   // radio buttons the user picks when the window shows; "" cancels it
    bool salvaNaTela;
    int vezesTela;
    // "!" expects nothing printed and an error message instead: in S0X0 the number of copies is
    // not an integer.
    const char* esperado; // kind and list codes; "" nothing printed
  } casos[] = {
    {"", "", false, 1, ""},
    {"", "RbParcial RbMatricial RbUmaCopia", false, 1, "ParcialTexto 1,2"},
    {"", "RbParcial RbGrafica RbDuasCopias", false, 1, "ParcialGrafica 1,1,2,2"},
    {"", "RbTotal RbMatricial", false, 1, "TotalTexto 1,2"},
    {"", "RbTotal RbGrafica", true, 1, "TotalGrafica 1,2"},
    {"S010", "", false, 0, "ParcialTexto 1,1,2,2"},
    {"S101", "", false, 0, "TotalGrafica 1,2"},
    {"S0X0", "", false, 0, "!"},
  };
  for (const auto& c : casos) {
    executar("delete from PARAIMPRECEITA");
    const QString s = QString::fromLatin1(c.salvo);
    if (!s.isEmpty())
      executar(QStringLiteral("insert into PARAIMPRECEITA (SALVAPADRAO, FORMAIMPRESSAO, NUMEROCOPIAS, OPCAOIMPRESSAO) "
                              "values ('%1', '%2', '%3', '%4')")
                 .arg(s[0])
                 .arg(s[1])
                 .arg(s[2])
                 .arg(s[3]));
    int vezes = 0;
    TExecutorModal::setExecutor([&](QDialog* d) {
      ++vezes;
      const QString tela = QString::fromLatin1(c.tela);
      // With no buttons to pick, the window is cancelled untouched, and nothing may be printed.
      if (tela.isEmpty()) return int(QDialog::Rejected);
      for (const QString& nome : tela.split(' ')) d->findChild<QRadioButton*>(nome)->setChecked(true);
      d->findChild<QCheckBox*>(QStringLiteral("CbSalvar"))->setChecked(c.salvaNaTela);
      // The real Ok button is clicked and the dialog's own result returned, so the window's
      // handler decides whether it is accepted.
      d->findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
      return d->result();
    });
    QString impresso;
    TFormConfigImpressaoReceita janela(conexao());
    // Takes the place of the printing and only notes the kind and the codes received. nomes is
    // indexed by the enum value, so its order must follow that of TTipoImpressaoReceita.
    janela.setImpressor([&](TTipoImpressaoReceita tipo, const TColReceitas& l, bool) {
      static const char* const nomes[] = {"ParcialTexto", "ParcialGrafica", "TotalTexto", "TotalGrafica"};
      QStringList codigos;
      for (int k = 0; k < l.Count(); ++k) codigos << l.FReceita(k)->Codigo;
      impresso = QString::fromLatin1(nomes[int(tipo)]) + ' ' + codigos.join(',');
    });
    novasMensagens();
    janela.PImprimeReceitas(conexao(), lista, false, nullptr, "00000001", "01", "55", "000001");
    if (QString::fromLatin1(c.esperado) == u"!") {
      EXPECT_TRUE(impresso.isEmpty());
      EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("'X' não é um valor inteiro válido"));
    } else {
      EXPECT_EQ(impresso, QString::fromLatin1(c.esperado)) << c.salvo << " " << c.tela;
    }
    // A usable saved row must keep the window from opening, and a missing row must open it exactly
    // once.
    EXPECT_EQ(vezes, c.vezesTela) << c.salvo << " " << c.tela;
    // Total, graphic and one copy chosen in the window are stored as S101, the same row that a
    // later case of the table reads back.
    if (c.salvaNaTela)
      EXPECT_EQ(valor("select SALVAPADRAO || FORMAIMPRESSAO || NUMEROCOPIAS || OPCAOIMPRESSAO from PARAIMPRECEITA")
                  .toString(),
                "S101");
  }
  // A selection: the marked rows in table order, two copies each.
  const QList<TSelecaoReceita> selecao = {{true, "01", "2", "000002"}, {false, "01", "1", "000001"}};
  // Only the row of prescription 2 is marked. The last argument asks for two copies, so the result
  // is 2, 2 and prescription 1 is left out.
  const TColReceitas marcadas = TFormConfigImpressaoReceita::FListaParcial(lista, &selecao, true);
  ASSERT_EQ(marcadas.Count(), 2);
  EXPECT_EQ(marcadas.FReceita(0)->Codigo, "2");
  EXPECT_EQ(marcadas.FReceita(1)->Codigo, "2");
}

TEST_F(ImpressaoReceitas, JanelaDeConfiguracao)
{
  TFormConfigImpressaoReceita janela(conexao());
  TExecutorModal::setExecutor([](QDialog* d) {
    d->findChild<QRadioButton*>(QStringLiteral("RbTotal"))->setChecked(true);
    // Total closes the copies group on one copy.
    EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("RgCopias"))->isEnabled());
    d->findChild<QRadioButton*>(QStringLiteral("RbGrafica"))->setChecked(true);
    d->findChild<QCheckBox*>(QStringLiteral("CbSalvar"))->setChecked(true);
    auto* ok = d->findChild<QPushButton*>(QStringLiteral("BtOk"));
    ok->click();
    ok->click(); // settings mode stays open: saved twice, updated the second time
    // Fails only if the dialog is both hidden and accepted, which is how it would look had Ok
    // closed it. In settings mode Ok saves and leaves the window open.
    EXPECT_FALSE(d->isHidden() && d->result() == QDialog::Accepted);
    return int(QDialog::Rejected);
  });
  janela.PConfigura();
  EXPECT_EQ(novasMensagens().filter("Registro gravado com sucesso!").size(), 2);
  // Two savings left one row, so the second one updated the first instead of adding to it.
  EXPECT_EQ(teste::linhasConsulta(conexao(), "select SALVAPADRAO || FORMAIMPRESSAO || NUMEROCOPIAS || OPCAOIMPRESSAO "
                                             "from PARAIMPRECEITA"),
            QStringList{"S101"});
  // Reading it back into the controls, then clearing.
  TExecutorModal::setExecutor([](QDialog* d) {
    EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("RbTotal"))->isChecked());
    EXPECT_TRUE(d->findChild<QCheckBox*>(QStringLiteral("CbSalvar"))->isChecked());
    // Clearing must reset the controls at once and also remove the stored row, which is checked
    // after the window has closed.
    d->findChild<QPushButton*>(QStringLiteral("BtLimpar"))->click();
    EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("RbParcial"))->isChecked());
    EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("RbMatricial"))->isChecked());
    EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("CbSalvar"))->isChecked());
    return int(QDialog::Rejected);
  });
  janela.PConfigura();
  EXPECT_EQ(valor("select count(*) from PARAIMPRECEITA").toInt(), 0);
  // Clearing an empty table succeeds too.
  TParaimpreceitaDao dao(conexao());
  EXPECT_TRUE(dao.Excluir());
  // With no row stored the search gives a null pointer, which callers must test before use.
  EXPECT_EQ(dao.Buscar(), nullptr);
}

// "Configuração de Impressão" opened by the prescription window's buttons, in
// settings mode and in print mode, driven by the user from state to state:
// the controls the user can reach, the choices ticked and whether the window
// is still open.
TEST_F(ImpressaoReceitas, EstadosPorModoPeloUsuario)
{
  cadastro();
  executar("delete from PARAIMPRECEITA");
  const QStringList controles = {"RbParcial", "RbTotal",  "RbMatricial", "RbGrafica", "RbUmaCopia",
                                 "RbDuasCopias", "CbSalvar", "BtOk",     "BtSair",    "BtLimpar"};
  const QStringList todos = controles;
  // Choosing total disables both copy buttons, so neither can be reached by the user in that
  // state.
  QStringList semCopias = controles;
  semCopias.removeAll("RbUmaCopia");
  semCopias.removeAll("RbDuasCopias");
  // When printing the prescriptions of one customer the form is fixed on partial, and both form
  // buttons are disabled.
  QStringList formaFixa = controles;
  formaFixa.removeAll("RbParcial");
  formaFixa.removeAll("RbTotal");
  const QStringList padrao = {"RbParcial", "RbMatricial", "RbUmaCopia"};
  // One step of a walk through the window: an action and the complete state expected after it.
  // Listing every reachable and every ticked control also catches a change in a control the step
  // did not mean to touch.
  struct TPasso {
    const char* nome;
    std::function<void(QDialog*)> acao;
    QStringList habilitados, marcados;
    bool aberta;
    const char* foco = "";  // the focused control; empty: not checked
  };
  const auto clica = [](std::initializer_list<const char*> nomes) {
    // The names are copied into a QList because the array behind an initializer_list ends with the
    // calling expression, while the returned function runs much later.
    return [nomes = QList<const char*>(nomes)](QDialog* d) {
      for (const char* n : nomes) {
        teste::clica(d, QString::fromLatin1(n));
        QCoreApplication::processEvents();
      }
    };
  };
  const auto tecla = [](int codigo) {
    return [codigo](QDialog* d) {
      // Keys go to the focused control, as they do when a user types, since Enter, Tab and the
      // arrows act according to where the focus is.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, static_cast<Qt::Key>(codigo));
      QCoreApplication::processEvents();
    };
  };
  const auto salvo = [this] {
    return teste::linhasConsulta(conexao(), "select SALVAPADRAO || FORMAIMPRESSAO || NUMEROCOPIAS || OPCAOIMPRESSAO "
                                            "from PARAIMPRECEITA")
      .join(',');
  };
  // percorre holds this list by reference and reads it when a window opens, so the steps must be
  // set before the click that opens the window.
  QList<TPasso> passos;
  int abertas = 0;
  const auto percorre = [&](QDialog* d) -> int {
    ++abertas;
    // The replaced executor means that nothing else shows the dialog, and without show() no
    // control would be visible or take the focus.
    d->show();
    QCoreApplication::processEvents();
    for (const TPasso& p : passos) {
      SCOPED_TRACE(p.nome);
      p.acao(d);
      QStringList habilitados, marcados;
      for (const QString& n : controles) {
        auto* b = d->findChild<QAbstractButton*>(n);
        EXPECT_NE(b, nullptr) << n.toStdString();
        // A missing control is reported and skipped, since the function returns a value and cannot
        // use ASSERT.
        if (!b) continue;
        // Children of a closed window are not visible, so a step that closes it expects an empty
        // list here. The ticked state below is read regardless and keeps its last value.
        if (b->isVisible() && b->isEnabled()) habilitados << n;
        if (b->isChecked()) marcados << n;
      }
      EXPECT_EQ(habilitados, p.habilitados);
      EXPECT_EQ(marcados, p.marcados);
      EXPECT_EQ(d->isVisible(), p.aberta);
      if (*p.foco)
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QString::fromLatin1(p.foco));
      if (!d->isVisible()) break;
    }
    // A window left open by the steps is closed here, so that control returns to the button that
    // opened it.
    if (d->isVisible()) d->reject();
    return d->result();
  };
  QString impresso;
  TExecutorModal::setExecutor([&](QDialog* d) -> int {
    // The prescription window and the settings window it opens both arrive here, the second while
    // the first is still being driven; any other dialog is turned down.
    if (qobject_cast<TFormConfigImpressaoReceita*>(d)) return percorre(d);
    auto* j = qobject_cast<TFormReceitas*>(d);
    if (!j) return int(QDialog::Rejected);
    j->show();
    QCoreApplication::processEvents();
    // The prescription window creates a settings window for each print. This hook gives each of
    // them the recording function before it is used, so nothing reaches a printer.
    j->PreparaImpressao = [&](TFormConfigImpressaoReceita& f) {
      f.setImpressor([&](TTipoImpressaoReceita tipo, const TColReceitas& l, bool) {
        static const char* const nomes[] = {"ParcialTexto", "ParcialGrafica", "TotalTexto", "TotalGrafica"};
        QStringList codigos;
        for (int k = 0; k < l.Count(); ++k) codigos << l.FReceita(k)->Codigo;
        impresso = QString::fromLatin1(nomes[int(tipo)]) + ' ' + codigos.join(',');
      });
    };
    // Settings mode.
    passos = {
      {"aberta pelo botão de configuração", [](QDialog*) {}, todos, padrao, true},
      {"Total fecha as cópias em uma", clica({"RbDuasCopias", "RbTotal"}), semCopias,
       {"RbTotal", "RbMatricial", "RbUmaCopia"}, true},
      {"Parcial abre as cópias", clica({"RbParcial"}), todos, padrao, true},
      {"Enter passa ao próximo grupo", tecla(Qt::Key_Return), todos, padrao, true, "RbMatricial"},
      {"seta acima volta ao anterior", tecla(Qt::Key_Up), todos, padrao, true, "RbParcial"},
      {"duas cópias, gráfica, salvar", clica({"RbDuasCopias", "RbGrafica", "CbSalvar"}), todos,
       {"RbParcial", "RbGrafica", "RbDuasCopias", "CbSalvar"}, true},
      {"Ok grava e a janela fica", clica({"BtOk"}), todos, {"RbParcial", "RbGrafica", "RbDuasCopias", "CbSalvar"},
       true},
      {"Ok de novo grava por cima", clica({"BtOk"}), todos, {"RbParcial", "RbGrafica", "RbDuasCopias", "CbSalvar"},
       true},
      {"Limpar Configurações volta ao padrão", clica({"BtLimpar"}), todos, padrao, true},
      {"Tab de grupo em grupo até o Ok",
       [&](QDialog* d) {
         clica({"RbParcial"})(d);
         // Clicking RbParcial puts the focus on the first group; from there four Tabs, one for
         // each group or control, reach Ok.
         for (int k = 0; k < 4; ++k) tecla(Qt::Key_Tab)(d);
       },
       todos, padrao, true, "BtOk"},
      {"Enter no Ok passa adiante sem gravar", tecla(Qt::Key_Return), todos, padrao, true, "BtSair"},
      {"Esc fecha", tecla(Qt::Key_Escape), {}, padrao, false},
    };
    novasMensagens();
    teste::clica(j, QStringLiteral("BtConfigImp"));
    // Exactly two messages, from the two clicks on Ok: Enter on the Ok button only moved the focus
    // and saved nothing.
    EXPECT_EQ(novasMensagens(), QStringList({"Registro gravado com sucesso!", "Registro gravado com sucesso!"}));
    // The saved row was removed by BtLimpar within the same walk, so print mode starts below with
    // nothing stored.
    EXPECT_EQ(salvo(), "");
    // Print mode with nothing saved: the window shows, its form fixed on
    // partial for a customer's prescriptions; saving from it prints at once.
    passos = {
      {"aberta para imprimir, forma fixa", [](QDialog*) {}, formaFixa, padrao, true},
      {"Sair não imprime", clica({"BtSair"}), {}, padrao, false},
    };
    // The answer is set again before each click on the print button.
    mensagens->responder(true);
    teste::clica(j, QStringLiteral("btImprimirOft"));
    EXPECT_EQ(impresso, "");
    passos = {
      {"aberta para imprimir de novo", [](QDialog*) {}, formaFixa, padrao, true},
      {"gráfica, salvar e Ok imprime", clica({"RbGrafica", "CbSalvar", "BtOk"}), {},
       {"RbParcial", "RbGrafica", "RbUmaCopia", "CbSalvar"}, false},
    };
    mensagens->responder(true);
    teste::clica(j, QStringLiteral("btImprimirOft"));
    EXPECT_EQ(impresso, "ParcialGrafica 1,2");
    // S001 is partial, one copy, graphic, as picked in the window.
    EXPECT_EQ(salvo(), "S001");
    // Saved: the next print applies it without the window.
    impresso.clear();
    // Compared with the count after the click: the saved row is applied without a third print
    // window, and the same list is printed.
    const int antes = abertas;
    mensagens->responder(true);
    teste::clica(j, QStringLiteral("btImprimirOft"));
    EXPECT_EQ(abertas, antes);
    EXPECT_EQ(impresso, "ParcialGrafica 1,2");
    j->hide();
    return int(QDialog::Rejected);
  });
  TFormReceitas receitas;
  receitas.PConsultaReceitasCliente(conexao(), QStringLiteral("00000002"));
  // One opening for settings and two for printing. The checks above run inside a callback, so this
  // count also proves that it was called.
  EXPECT_EQ(abertas, 3);
}
