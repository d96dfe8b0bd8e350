// The CT-e import window on the real entry window: what the showing fills
// from the public samples, the transfer into the entry's header, the entry
// recorded with the linked keys, a failing transfer that stores nothing and
// an abandoned import that closes by itself leaving the entry as it was.
#include "UAmostraCTe.h"
#include "UJanelaEntradaTeste.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "fiscal/cte/UClassImportaCTe.h"
#include "purchasing/entry/UFImportaCTe.h"
#include "purchasing/entry/UFParcelasPagarMateriais.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include "UCliqueUsuario.h"
#include "UFalhaEmCadaComando.h"

using namespace amostracte;

namespace {

class ImportaCTeJanela : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    for (const char* s :
         {"update or insert into CFOP (CFOP, DESCRICAO) values ('1353', 'FRETE') matching (CFOP)",
          "update or insert into CFOP (CFOP, DESCRICAO) values ('2353', 'FRETE FORA') matching (CFOP)",
          "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, GERAPAGAR, NOP, INTCXA) values "
          "('001', 'FRETE', 'S', '9', '2', 'N', '1353/2353', '1')",
          "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, GERAPAGAR, NOP, INTCXA) values "
          "('002', 'FRETE A PRAZO', 'S', '9', '2', 'S', '1353/2353', '0')",
          "update or insert into CONDPAG (CODPRAZO, DESCRICAO) values ('000', 'A VISTA') matching (CODPRAZO)",
          "update or insert into CST (CODTRIBUT, DESCRICAO) values ('000', 'TRIBUTADA') matching (CODTRIBUT)",
          "update or insert into CST (CODTRIBUT, DESCRICAO) values ('090', 'OUTRAS') matching (CODTRIBUT)",
                    "insert into FORNECE (CODFORNEC, NOME, ATIVO, CGCCPF, ESTADO) values ('000050', 'TRANSP SUL', 'S', "
          "'78408960000182', 'SC')",
          "insert into FORNECE (CODFORNEC, NOME, ATIVO, CGCCPF, ESTADO) values ('000051', 'TRANSP MT', 'S', "
          "'24686092000173', 'MT')",
          "insert into FORNECE (CODFORNEC, NOME, ATIVO, CGCCPF, ESTADO) values ('000052', 'TRANSP SP', 'S', "
          "'11111111111111', 'SP')",
          "UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SC') MATCHING (ESTADO)",
          "UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('PR') MATCHING (ESTADO)",
          "UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)",
          "UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('AM') MATCHING (ESTADO)",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('00401', 'SAO CARLOS', 'SP', '3548708')",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('00502', 'MANAUS', 'AM', '1302603')",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('00201', 'JOINVILLE', 'SC', '4213609')",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('00302', 'SAO JOSE DOS PINHAIS', 'PR', "
          "'4128203')"})
      executar(QString::fromUtf8(s));
    abreEntrada();
    teste::clica(e()->botao(QStringLiteral("BtInc")));
    processa();
    novasMensagens();
  }
  void TearDown() override
  {
    entmat::PRegistraJanelaImportaCTe({});
    TExecutorModal::PRestaura();
    TesteJanelaEntrada::TearDown();
  }
  // The document written to a file of its own and read by a reader of type L.
  template <class L>
  TClassImportaCTe* leitorDe(const QString& doc)
  {
    const QString nome = m_pasta.filePath(QStringLiteral("cte%1.xml").arg(++m_n));
    QFile f(nome);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(doc.toUtf8());
    f.close();
    m_leitores.push_back(std::make_unique<L>(nome));
    return m_leitores.back().get();
  }
  // The sample's reader, `troca` applied to its text first.
  TClassImportaCTe* leitor(const char* arquivo, const std::function<void(QString&)>& troca = {})
  {
    QString doc = processado(amostra(arquivo));
    if (troca) troca(doc);
    return leitorDe<TClassImportaCTe_v300>(doc);
  }
  // A layout 4.00 reader of the 2012 sample made a processed 4.00 document,
  // its emitter given back its CNPJ (the import registers carriers by CNPJ).
  TClassImportaCTe* leitor400()
  {
    QString doc = processado400();
    doc.replace(QStringLiteral("<emit><CPF>72304553915</CPF>"), QStringLiteral("<emit><CNPJ>78408960000182</CNPJ>"));
    return leitorDe<TClassImportaCTe_v400>(doc);
  }
  entmat::TDadosImportaCTe dados(TClassImportaCTe* l, const char* oper = "001")
  {
    entmat::TDadosImportaCTe d;
    d.leitor = l;
    d.conexao = conexao();
    d.codOper = QString::fromLatin1(oper);
    d.descricaoOperacao = QStringLiteral("FRETE");
    d.numeroProposto = l->FIdeNCT();
    return d;
  }
  // The window for the sample, filled as the program opens it, and shown.
  std::unique_ptr<TFImportaCTe> importa(TClassImportaCTe* l, const char* oper = "001")
  {
    auto j = std::make_unique<TFImportaCTe>(dados(l, oper), e());
    j->FormShow();
    j->show();
    processa();
    return j;
  }
  static QString cfop(const QString& de, const QString& para, QString& doc)
  {
    return doc.replace(QStringLiteral("<CFOP>") + de + QStringLiteral("</CFOP>"),
                       QStringLiteral("<CFOP>") + para + QStringLiteral("</CFOP>"));
  }
  double num(const char* n) const { return e()->numero(QString::fromLatin1(n))->Value(); }
  // The entry's header as the 2012 sample fills it, in either layout.
  void confereCabecalhoDaAmostra(TClassImportaCTe* l)
  {
    EXPECT_EQ(ed("NumeroNf")->text(), "4");
    EXPECT_EQ(ed("CodFornec")->text(), "000050");
    EXPECT_EQ(ed("CCFOP")->text(), "2353");
    EXPECT_EQ(ed("Especie")->text(), "CTE");
    EXPECT_EQ(ed("ModeloNF")->text(), "57");
    EXPECT_EQ(ed("ChavedeAcesso")->text(), l->FProtChCTe());
    EXPECT_EQ(ed("Dt_Emissao")->text(), "06/01/2012");
    EXPECT_EQ(num("BaseIcmNota"), 2300);
    EXPECT_EQ(num("TotalIcm"), 276);
    EXPECT_EQ(num("TotalNf"), 2300);
    EXPECT_EQ(ed("edtUFOrigemCTe")->text(), "SC");
    EXPECT_EQ(ed("edtCodCidadeOrigemCTe")->text(), "00201");
    EXPECT_EQ(ed("edtUFDestinoCTe")->text(), "PR");
    EXPECT_EQ(ed("edtCodCidadeDestinoCTe")->text(), "00302");
  }

  QTemporaryDir m_pasta;
  int m_n = 0;
  std::vector<std::unique_ptr<TClassImportaCTe>> m_leitores;
};

TEST_F(ImportaCTeJanela, ExibicaoDasAmostras)
{
  const struct {
    const char* arquivo;
    const char* ccfop;
    const char* fornecedor;
    const char* emissao;
    const char* cst;
    double total;
  } casos[] = {{kAmostra3, "1353", "000051", "07/06/2016", "", 4000},
               {kAmostra4, "2353", "000050", "06/01/2012", "00", 2300},
               {kMultimodal, "2353", "000052", "14/06/2019", "00", 11807.75}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    auto j = importa(leitor(c.arquivo));
    EXPECT_FALSE(j->Aborta());
    EXPECT_EQ(novasMensagens(), QStringList());
    EXPECT_EQ(j->edit("CCFOP")->text(), c.ccfop);
    EXPECT_EQ(j->edit("CodFornec")->text(), c.fornecedor);
    EXPECT_EQ(j->edit("Dt_Emissao")->text(), c.emissao);
    EXPECT_EQ(j->edit("CSTIcms")->text(), c.cst);
    EXPECT_EQ(j->TotalNf()->Value(), c.total);
    EXPECT_EQ(j->edit("CodPrazo")->text(), "000");
    EXPECT_FALSE(j->edit("ContaCxa")->isEnabled());
  }
  // The empty CST of the simple-national sample, left with Enter, becomes
  // "000" with its message and keeps the focus; left again it passes.
  auto j = importa(leitor(kAmostra3));
  mostra(j.get());
  processa();
  novasMensagens();
  QLineEdit* cst = j->edit("CSTIcms");
  QTest::mouseClick(cst, Qt::LeftButton);
  teclaEm(cst, Qt::Key_Return);
  EXPECT_EQ(cst->text(), "000");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("CST ICMS não pode ficar em branco.")});
  EXPECT_EQ(QApplication::focusWidget(), cst);
  teclaEm(cst, Qt::Key_Return);
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_NE(QApplication::focusWidget(), cst);
  // "00" is padded and found.
  j = importa(leitor(kAmostra4));
  mostra(j.get());
  processa();
  cst = j->edit("CSTIcms");
  QTest::mouseClick(cst, Qt::LeftButton);
  teclaEm(cst, Qt::Key_Return);
  EXPECT_EQ(cst->text(), "000");
  EXPECT_EQ(novasMensagens(), QStringList{});
  // The window fits the smallest screen the program supports.
  j->adjustSize();
  EXPECT_LE(j->width(), 1366);
  EXPECT_LE(j->height(), 768);
}

TEST_F(ImportaCTeJanela, TransferenciaParaAEntrada)
{
  // What the entry holds before: the ICMS00 sample gives no reduction,
  // credit or ST rate and no ST values, so all of them remain.
  e()->estado().AliqIcmsSt = 5;
  e()->estado().ValorCreditoIcms = 7;
  e()->estado().ReducaoBaseIcms = 3;
  e()->numero(QStringLiteral("BaseIcmsSt"))->setValue(44);
  e()->numero(QStringLiteral("IcmSubstit"))->setValue(4);
  e()->estado().ChavesNFeVinculadas = QStringList{QStringLiteral("antiga")};
  TClassImportaCTe* amostra = leitor(kAmostra4);
  auto j = importa(amostra);
  j->PPreencheEntrada();
  confereCabecalhoDaAmostra(amostra);
  EXPECT_EQ(ed("Serie")->text(), "1");
  EXPECT_EQ(ed("CstPisCab")->text(), "99");
  EXPECT_EQ(ed("CstCofinsCab")->text(), "99");
  EXPECT_EQ(ed("CSTIcms")->text(), "00");
  EXPECT_EQ(num("AliqICMSST"), 12);
  EXPECT_EQ(num("BaseIcmsSt"), 44);
  EXPECT_EQ(num("IcmSubstit"), 4);
  EXPECT_EQ(janela->findChild<QComboBox*>("cmbTomadorServico")->currentIndex(), 0);
  EXPECT_EQ(e()->estado().AliqIcmsSt, 5);
  EXPECT_EQ(e()->estado().ValorCreditoIcms, 7);
  EXPECT_EQ(e()->estado().ReducaoBaseIcms, 3);
  EXPECT_EQ(e()->estado().TipoDoCTe, 0);
  // Without infNFe the linked keys stay as they were.
  EXPECT_EQ(e()->estado().ChavesNFeVinculadas, QStringList{QStringLiteral("antiga")});

  // Each field takes the first of its elements the CT-e holds; the others
  // keep what the entry has.
  const struct {
    const char* grupo;
    double reducao, credito, aliqSt, baseSt, icmsSt;
  } grupos[] = {
    {"<ICMS60><CST>60</CST><vBCSTRet>1000.00</vBCSTRet><vICMSSTRet>170.00</vICMSSTRet><pICMSSTRet>17.00</pICMSSTRet>"
     "<vCred>15.50</vCred></ICMS60>",
     3, 15.5, 17, 1000, 170},
    {"<ICMS90><CST>90</CST><pRedBC>10.00</pRedBC><vBC>900.00</vBC><pICMS>12.00</pICMS><vICMS>108.00</vICMS>"
     "<vCred>5.00</vCred></ICMS90>",
     10, 5, 5, 44, 4},
    {"<ICMS20><CST>20</CST><pRedBC>20.00</pRedBC><vBC>800.00</vBC><pICMS>12.00</pICMS><vICMS>96.00</vICMS></ICMS20>",
     20, 7, 5, 44, 4},
  };
  for (const auto& g : grupos) {
    SCOPED_TRACE(g.grupo);
    e()->estado().AliqIcmsSt = 5;
    e()->estado().ValorCreditoIcms = 7;
    e()->estado().ReducaoBaseIcms = 3;
    e()->numero(QStringLiteral("BaseIcmsSt"))->setValue(44);
    e()->numero(QStringLiteral("IcmSubstit"))->setValue(4);
    j = importa(leitor(kAmostra4, [&](QString& d) {
      d.replace(QRegularExpression(QStringLiteral("<ICMS>.*</ICMS>"), QRegularExpression::DotMatchesEverythingOption),
                QStringLiteral("<ICMS>") + QString::fromLatin1(g.grupo) + QStringLiteral("</ICMS>"));
    }));
    j->PPreencheEntrada();
    EXPECT_EQ(e()->estado().ReducaoBaseIcms, g.reducao);
    EXPECT_EQ(e()->estado().ValorCreditoIcms, g.credito);
    EXPECT_EQ(e()->estado().AliqIcmsSt, g.aliqSt);
    EXPECT_EQ(num("BaseIcmsSt"), g.baseSt);
    EXPECT_EQ(num("IcmSubstit"), g.icmsSt);
  }

  // Without cMunIni the origin stays as it was; a municipality no city holds
  // leaves the destination city empty.
  ed("edtUFOrigemCTe")->setText(QStringLiteral("AM"));
  ed("edtCodCidadeOrigemCTe")->setText(QStringLiteral("00502"));
  j = importa(leitor(kAmostra4, [](QString& d) {
    d.replace(QStringLiteral("<cMunIni>4213609</cMunIni>"), QStringLiteral("<cMunIni></cMunIni>"));
    d.replace(QStringLiteral("<cMunFim>4128203</cMunFim>"), QStringLiteral("<cMunFim>9999999</cMunFim>"));
  }));
  j->PPreencheEntrada();
  EXPECT_EQ(ed("edtUFOrigemCTe")->text(), "AM");
  EXPECT_EQ(ed("edtCodCidadeOrigemCTe")->text(), "00502");
  EXPECT_EQ(ed("edtUFDestinoCTe")->text(), "PR");
  EXPECT_EQ(ed("edtCodCidadeDestinoCTe")->text(), "");

  // The multimodal's eight keys, in document order, and its taker.
  TClassImportaCTe* l = leitor(kMultimodal);
  j = importa(l);
  j->PPreencheEntrada();
  ASSERT_EQ(e()->estado().ChavesNFeVinculadas.size(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(e()->estado().ChavesNFeVinculadas[i], l->FInfNFeChave(i));
  EXPECT_EQ(janela->findChild<QComboBox*>("cmbTomadorServico")->currentIndex(), 3);
}

// The base reduction and the ICMS credit of the CT-e are what the entry
// records.
TEST_F(ImportaCTeJanela, ReducaoECreditoGravadosComAEntrada)
{
  ed("CodOper")->setText(QStringLiteral("001"));
  std::unique_ptr<TFImportaCTe> j = importa(leitor(kAmostra4, [](QString& d) {
    d.replace(QRegularExpression(QStringLiteral("<ICMS>.*</ICMS>"), QRegularExpression::DotMatchesEverythingOption),
              QStringLiteral("<ICMS><ICMS90><CST>90</CST><pRedBC>10.00</pRedBC><vBC>2070.00</vBC><pICMS>12.00</pICMS>"
                             "<vICMS>248.40</vICMS><vCred>5.00</vCred></ICMS90></ICMS>"));
  }));
  j->edit("Dt_Entrada")->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  teste::clica(j->BtOk());
  const QStringList m = novasMensagens();
  ASSERT_EQ(j->NumeroImportado(), "4") << m.join(u'|').toStdString();
  EXPECT_EQ(valor("select REDUCAOBASEICMS from NFENTRCMAT where MODELO = '57'").toDouble(), 10);
  EXPECT_EQ(valor("select VALORCREDITOICMS from NFENTRCMAT where MODELO = '57'").toDouble(), 5);
  EXPECT_EQ(valor("select BASEICM from NFENTRCMAT where MODELO = '57'").toDouble(), 2070);
}

// A layout 4.00 document takes the same road into the entry as a 3.00 one.
TEST_F(ImportaCTeJanela, DocumentoDoLeiaute400ChegaAEntrada)
{
  TClassImportaCTe* l = leitor400();
  auto j = importa(l);
  j->PPreencheEntrada();
  confereCabecalhoDaAmostra(l);
}

TEST_F(ImportaCTeJanela, DocumentoDoLeiaute400GravaAEntrada)
{
  ed("CodOper")->setText(QStringLiteral("001"));
  TClassImportaCTe* l = leitor400();
  std::unique_ptr<TFImportaCTe> j = importa(l);
  j->edit("Dt_Entrada")->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  teste::clica(j->BtOk());
  const QStringList m = novasMensagens();
  EXPECT_EQ(j->NumeroImportado(), "4") << m.join(u'|').toStdString();
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT where MODELO = '57' and ESPECIENF = 'CTE' and CODFORNEC = '000050'"),
            1);
  EXPECT_EQ(valor("select CHAVENFE from NFENTRCMAT").toString().trimmed(), l->FProtChCTe());
}

TEST_F(ImportaCTeJanela, FalhaNaTransferenciaNadaGravado)
{
  auto j = importa(leitor(kAmostra4, [](QString& d) {
    d.replace(QRegularExpression(QStringLiteral("<toma>0</toma>")), QStringLiteral("<toma>x</toma>"));
  }));
  ASSERT_EQ(e()->estado().Opcao, "I");
  teste::clica(j->BtOk());
  const QStringList m = novasMensagens();
  ASSERT_FALSE(m.isEmpty());
  EXPECT_TRUE(m.last().startsWith(QString::fromUtf8("Erro ao realizar a importação do CT-e.\rMotivo: "))) << m.last().toStdString();
  // The entry's Cancel ran; the import window stays open with nothing stored.
  EXPECT_NE(e()->estado().Opcao, "I");
  EXPECT_TRUE(j->NumeroImportado().isEmpty());
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 0);

  // The entry's own OK refusing (no operation chosen in it): its message,
  // then the import's, and the entry cancelled.
  teste::clica(e()->botao(QStringLiteral("BtInc")));
  processa();
  novasMensagens();
  j = importa(leitor(kAmostra4));
  teste::clica(j->BtOk());
  EXPECT_EQ(novasMensagens(),
            (QStringList{QString::fromUtf8("Operação não pode ficar em branco!\rVerifique o tipo de operação ou as "
                                           "permissões do usuário."),
                         QString::fromUtf8("Erro ao realizar a importação do CT-e.\rMotivo: A entrada da nota não foi "
                                           "gravada.")}));
  EXPECT_NE(e()->estado().Opcao, "I");
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 0);
}

// An emitter without CNPJ ends the showing there without a word: the window
// stays open, no supplier, no CFOP filled.
TEST_F(ImportaCTeJanela, EmitenteSemCnpjDeixaAJanelaAberta)
{
  const int fornecedores = contagem("select count(*) from FORNECE");
  auto j = importa(leitorDe<TClassImportaCTe_v400>(processado400()));
  processa();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_FALSE(j->Aborta());
  EXPECT_TRUE(j->isVisible());
  EXPECT_TRUE(j->edit("CodFornec")->text().isEmpty());
  EXPECT_TRUE(j->edit("CCFOP")->text().isEmpty());
  EXPECT_EQ(contagem("select count(*) from FORNECE"), fornecedores);
}

TEST_F(ImportaCTeJanela, AbandonoFechaSozinhoEDeixaAEntrada)
{
  ed("NumeroNf")->setText(QStringLiteral("000000123"));
  TClassImportaCTe* l = leitor(kAmostra4, [](QString& d) { cfop(QStringLiteral("6353"), QStringLiteral("1353"), d); });
  bool fechou = false;
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    fechou = QTest::qWaitFor([d] { return !d->isVisible(); }, 3000);
    return d->result();
  });
  EXPECT_TRUE(FExecutaImportaCTe(dados(l)).isEmpty());
  EXPECT_TRUE(fechou);
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("A natureza de operação do XML não é de saída por isso esta importação será cancelada. ")});
  EXPECT_EQ(ed("NumeroNf")->text(), "000000123");
  EXPECT_TRUE(ed("CCFOP")->text().isEmpty());
  EXPECT_EQ(e()->estado().Opcao, "I");

  // An emitter without CNPJ is not an abandon: the showing ends there and
  // the window stays with what is filled so far.
  TClassImportaCTe* semCnpj = leitor(kAmostra4, [](QString& d) {
    d.replace(QRegularExpression(QStringLiteral("<emit>\\s*<CNPJ>[0-9]*</CNPJ>")), QStringLiteral("<emit><CNPJ></CNPJ>"));
  });
  ASSERT_TRUE(semCnpj->FEmitCNPJ().isEmpty());
  auto j = importa(semCnpj);
  novasMensagens();
  EXPECT_FALSE(j->Aborta());
  EXPECT_EQ(j->edit("NumeroNf")->text(), "4");
  EXPECT_TRUE(j->edit("CodFornec")->text().isEmpty());
  EXPECT_TRUE(j->edit("CCFOP")->text().isEmpty());
}

TEST_F(ImportaCTeJanela, TeclasDaJanelaEBotaoDaEntrada)
{
  auto j = importa(leitor(kAmostra4));
  mostra(j.get());
  processa();
  // Enter leaves a field through its check: the CST padded, the focus on.
  QLineEdit* cst = j->edit("CSTIcms");
  cst->setFocus();
  teclaEm(cst, Qt::Key_Return);
  EXPECT_EQ(cst->text(), "000");
  EXPECT_NE(QApplication::focusWidget(), cst);
  // A CFOP given twice is refused, cleared and keeps the focus.
  QLineEdit* cfop = j->edit("CCFOP");
  cfop->setFocus();
  cfop->setText(QStringLiteral("1353/1353"));
  novasMensagens();
  teclaEm(cfop, Qt::Key_Return);
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Você está utilizando a Natureza de Operação \"1353\" duas "
                                                            "vezes. Favor informar este campo corretamente.")});
  EXPECT_TRUE(cfop->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), cfop);
  // Esc cancels: the entry's number is cleared and the window closes.
  ed("NumeroNf")->setText(QStringLiteral("000000004"));
  teclaEm(cfop, Qt::Key_Escape);
  EXPECT_TRUE(ed("NumeroNf")->text().isEmpty());
  EXPECT_FALSE(j->isVisible());
  EXPECT_EQ(j->result(), QDialog::Rejected);

  // Registered, the window enables the entry's "Importar CT-e".
  PRegistraImportaCTe();
  teste::clica(e()->botao(QStringLiteral("BtCancelar")));
  teste::clica(e()->botao(QStringLiteral("BtInc")));
  processa();
  EXPECT_TRUE(e()->botao(QStringLiteral("btImportaCTe"))->isEnabled());
}

TEST_F(ImportaCTeJanela, GravaAEntradaComAsChaves)
{
  ed("CodOper")->setText(QStringLiteral("001"));
  // The sample repeats one placeholder key: eight distinct ones here.
  TClassImportaCTe* l = leitor(kMultimodal, [](QString& d) {
    for (int i = 1; i <= 8; ++i)
      d.replace(d.indexOf(QStringLiteral("<chave>9")) + 7, 44,
                QStringLiteral("3519061111111100011155001") + QString::number(i).rightJustified(19, u'0'));
  });
  std::unique_ptr<TFImportaCTe> j = importa(l);
  j->edit("Dt_Entrada")->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  teste::clica(j->BtOk());
  const QStringList m = novasMensagens();
  EXPECT_EQ(j->NumeroImportado(), "22222") << m.join(u'|').toStdString();
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT where MODELO = '57' and ESPECIENF = 'CTE'"), 1);
  EXPECT_EQ(contagem("select count(distinct CHAVEACESSO) from CHAVENFEVINCULADACTE_NFENTRCMAT where NUMERONF = '000022222'"),
            8);
  EXPECT_EQ(valor("select CHAVENFE from NFENTRCMAT").toString().trimmed(), l->FProtChCTe());
}

// F12 opens the instalments dialog in CT-e mode on the CT-e's dups, each
// loaded row enabled with the next one open; its OK writes the slots back,
// its Sair leaves them; a term typed first refuses loose instalments.
TEST_F(ImportaCTeJanela, F12AbreAsParcelasNoModoCTe)
{
  executar(QStringLiteral("update or insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('DP', 'DUPLICATA') matching (TIPODOCTO)"));
  executar(QStringLiteral("delete from PARAMAT"));
  executar(QStringLiteral("insert into PARAMAT (TIPODOCPADRAO) values ('DP')"));
  auto j = importa(leitor400(), "002");
  mostra(j.get());
  processa();
  novasMensagens();
  EXPECT_FALSE(j->edit("CodPrazo")->isEnabled());
  EXPECT_FALSE(j->MostraPrazo()->isEnabled());
  ASSERT_TRUE(j->BtParcelas()->isEnabled());
  struct {
    int modo = -1;
    QStringList vencs;
    QList<double> valores;
    QList<bool> linhas;
  } visto;
  bool confirma = true;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* p = qobject_cast<TFParcelasPagarMateriais*>(d);
    if (!p) {
      ADD_FAILURE() << "janela inesperada: " << d->metaObject()->className();
      return int(QDialog::Rejected);
    }
    mostra(d);
    visto = {};
    visto.modo = p->Modo();
    for (int n = 1; n <= 12; ++n) {
      visto.vencs << p->Venc(n)->text();
      visto.valores << p->Vlr(n)->Value();
      visto.linhas << p->Venc(n)->isEnabled();
    }
    if (!confirma) {
      teste::clica(p, QStringLiteral("BtSair"));
      return d->result();
    }
    p->Vlr(3)->setValue(750);
    p->Venc(4)->setText(QStringLiteral("06/05/2012"));
    p->Vlr(4)->setValue(50);
    p->CodTipo(4)->setText(QStringLiteral("DP"));
    teste::clica(p, QStringLiteral("BtOk"));
    return d->result();
  });
  j->edit("Dt_Entrada")->setFocus();
  teclaEm(j->edit("Dt_Entrada"), Qt::Key_F12);
  EXPECT_EQ(visto.modo, 1);
  EXPECT_EQ(visto.vencs.mid(0, 3), (QStringList{"06/02/2012", "06/03/2012", "06/04/2012"}));
  EXPECT_EQ(visto.valores.mid(0, 4), (QList<double>{700, 800, 800, 0}));
  EXPECT_EQ(visto.linhas.mid(0, 5), (QList<bool>{true, true, true, true, false}));
  EXPECT_EQ(novasMensagens(), QStringList());
  const parcelascte::TParcelasCTe& vagas = j->Sessao().ParcelasCTe;
  EXPECT_EQ(vagas[2].valor, 750);
  EXPECT_EQ(vagas[3].vencimento, "06/05/2012");
  EXPECT_EQ(vagas[3].valor, 50);
  // The rule after the dialog: loose instalments keep the term closed.
  EXPECT_FALSE(j->edit("CodPrazo")->isEnabled());
  EXPECT_TRUE(j->BtParcelas()->isEnabled());

  // Sair: the slots as they were, the rows shown as they are now.
  confirma = false;
  teste::clica(j->BtParcelas());
  EXPECT_EQ(visto.valores.mid(0, 5), (QList<double>{700, 800, 750, 50, 0}));
  EXPECT_EQ(visto.linhas.mid(0, 6), (QList<bool>{true, true, true, true, true, false}));
  EXPECT_EQ(vagas[2].valor, 750);

  // Without dups the term is open; a code typed and not left refuses F12.
  visto = {};
  j = importa(leitor(kAmostra4), "002");
  mostra(j.get());
  processa();
  novasMensagens();
  ASSERT_TRUE(j->edit("CodPrazo")->isEnabled());
  j->edit("CodPrazo")->setFocus();
  digita(QStringLiteral("7"));
  teclaEm(j->edit("CodPrazo"), Qt::Key_F12);
  EXPECT_EQ(visto.modo, -1);
  EXPECT_EQ(novasMensagens(), QStringList{parcelascte::FMensagemParcelasAvulsas()});
  EXPECT_EQ(QApplication::focusWidget(), j->edit("CodPrazo"));
}

// A total of 0,00 is asked about before any check; No keeps the window open
// with nothing written, Yes goes on to the checks.
TEST_F(ImportaCTeJanela, TotalZeradoPergunta)
{
  ed("CodOper")->setText(QStringLiteral("001"));
  auto j = importa(leitor(kAmostra4, [](QString& d) {
    d.replace(QStringLiteral("<vTPrest>2300.00</vTPrest>"), QStringLiteral("<vTPrest>0.00</vTPrest>"));
  }));
  ASSERT_EQ(j->TotalNf()->Value(), 0);
  mostra(j.get());
  processa();
  novasMensagens();
  const QString pergunta = QString::fromUtf8("Foi identificado que o valor total da nota fiscal está zerado (0,00).\r"
                                             "Deseja continuar com o lançamento desta nota fiscal?");
  j->edit("Dt_Entrada")->clear();
  mensagens->responder(false);
  j->BtOk()->click();
  EXPECT_EQ(novasMensagens(), QStringList{pergunta});
  // An information box with Yes and No.
  ASSERT_FALSE(mensagens->caixas().isEmpty());
  EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Informacao);
  EXPECT_EQ(mensagens->caixas().last().botoes, TBotoesMensagem::SimNao);
  EXPECT_TRUE(j->isVisible());
  EXPECT_TRUE(j->NumeroImportado().isEmpty());
  EXPECT_TRUE(ed("NumeroNf")->text().isEmpty());
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 0);

  // Yes: the checks run (the blank entry date is the first refusal).
  mensagens->responder(true);
  teste::clica(j->BtOk());
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 2);
  EXPECT_EQ(m[0], pergunta);
  EXPECT_TRUE(m[1].startsWith(QStringLiteral("Data de entrada"))) << m[1].toStdString();
  EXPECT_TRUE(j->isVisible());
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 0);
}

// The look-up lists from the keyboard: entered with Enter while their code is
// empty they drop down on the first entry; the cash account list closed by a
// click moves on, closed by Esc stays; the term code ignores the plain
// characters other than digits and the comma.
TEST_F(ImportaCTeJanela, TecladoDasListasEDoPrazo)
{
  for (const char* s : {"insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1010001', 'CAIXA GERAL', 'D')",
                        "insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1010002', 'BANCO', 'D')"})
    executar(QString::fromUtf8(s));
  auto j = importa(leitor(kAmostra4), "002");
  mostra(j.get());
  processa();
  novasMensagens();
  QLineEdit* conta = j->edit("ContaCxa");
  TComboLookup* contas = j->MostraContaCxa();
  ASSERT_TRUE(conta->isEnabled());
  conta->setFocus();
  teclaEm(conta, Qt::Key_Return);
  processa();
  ASSERT_TRUE(contas->ListVisible());
  EXPECT_EQ(contas->view()->currentIndex().row(), 0);
  // Esc closes only the list.
  teclaEm(contas->view(), Qt::Key_Escape);
  processa();
  EXPECT_FALSE(contas->ListVisible());
  EXPECT_TRUE(j->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), contas);
  // Closed by a click (no key held), the list hands the focus on.
  contas->showPopup();
  processa();
  contas->hidePopup();
  processa();
  EXPECT_NE(QApplication::focusWidget(), contas);
  EXPECT_TRUE(j->isVisible());

  // The term list, entered with Enter from an empty code.
  QLineEdit* prazo = j->edit("CodPrazo");
  ASSERT_TRUE(prazo->isEnabled());
  prazo->setFocus();
  teclaEm(prazo, Qt::Key_Return);
  processa();
  EXPECT_TRUE(j->MostraPrazo()->ListVisible());
  // Up in the dropped-down list moves within it, not to the previous control.
  QAbstractItemView* prazos = j->MostraPrazo()->view();
  const int linha = prazos->currentIndex().row();
  teclaEm(prazos, Qt::Key_Down);
  teclaEm(prazos, Qt::Key_Up);
  processa();
  EXPECT_TRUE(j->MostraPrazo()->ListVisible());
  EXPECT_EQ(prazos->currentIndex().row(), linha);
  EXPECT_NE(QApplication::focusWidget(), j->edit("CodPrazo"));
  j->MostraPrazo()->hidePopup();
  processa();
  // A filled code does not drop the list.
  prazo->setFocus();
  prazo->setText(QStringLiteral("000"));
  teclaEm(prazo, Qt::Key_Return);
  processa();
  EXPECT_EQ(QApplication::focusWidget(), j->MostraPrazo());
  EXPECT_FALSE(j->MostraPrazo()->ListVisible());

  prazo->setFocus();
  prazo->clear();
  digita(QString::fromUtf8("a7 .¨,Çç´é"));
  EXPECT_EQ(prazo->text(), QString::fromUtf8("7,é"));
}

// The payment term and the loose instalments as the user meets them: the
// controls each CT-e and operation leave enabled, a term typed and left with
// Enter, and the payment checks of "&Importar CT-e". A confirmation that
// passes them reaches the entry's own OK, which refuses here for want of an
// operation (so nothing is recorded and each case starts a new entry).
TEST_F(ImportaCTeJanela, ParcelasPeloUsuario)
{
  executar(QStringLiteral("update or insert into CONDPAG (CODPRAZO, DESCRICAO) values ('007', 'SETE DIAS') matching (CODPRAZO)"));
  const QString entradaRecusa =
    QString::fromUtf8("Operação não pode ficar em branco!\rVerifique o tipo de operação ou as permissões do usuário.");
  const QString importacaoRecusa =
    QString::fromUtf8("Erro ao realizar a importação do CT-e.\rMotivo: A entrada da nota não foi gravada.");
  const QString soma =
    QString::fromUtf8("ATENÇÃO: a soma das parcelas do contas a pagar não coincide \rcom o total da nf. Favor verificar!");
  const QString prazoEmBranco = QString::fromUtf8("Prazo não pode ficar em branco.");
  const QString prazoNaoEncontrado = QString::fromUtf8("Prazo não encontrado.");
  QStringList quatorze;
  for (int i = 0; i < 14; ++i) quatorze << QStringLiteral("10.00");
  const QStringList passou{entradaRecusa, importacaoRecusa};
  const struct {
    const char* nome;
    const char* oper;
    QStringList dups;
    const char* total;
    const char* digitado; // typed into the term code and left with Enter
    // after the showing and the typing
    QStringList avisosDigitacao;
    const char* prazo;
    bool codPrazo, mostraPrazo, btParcelas;
    QStringList confirmacao; // the messages of "&Importar CT-e"
  } casos[] = {
    {"tres dups somando o total", "002", {"100.00", "100.00", "50.50"}, "250.50", nullptr, {}, "", false, false, true,
     passou},
    {"tres dups a 0,01", "002", {"100.00", "100.00", "50.50"}, "250.51", nullptr, {}, "", false, false, true, passou},
    {"tres dups a 0,03", "002", {"100.00", "100.00", "50.50"}, "250.53", nullptr, {}, "", false, false, true, {soma}},
    {"quatorze dups: duas fora da soma", "002", quatorze, "140.00", nullptr, {}, "", false, false, true, {soma}},
    {"quatorze dups: as doze primeiras", "002", quatorze, "120.00", nullptr, {}, "", false, false, true, passou},
    {"sem dups e sem prazo", "002", {}, "250.50", nullptr, {}, "", true, true, true, {prazoEmBranco}},
    {"prazo digitado", "002", {}, "250.50", "7", {}, "007", true, true, false, passou},
    {"prazo desconhecido", "002", {}, "250.50", "9", {prazoNaoEncontrado}, "", true, true, true, {prazoEmBranco}},
    {"sem contas a pagar", "001", {}, "250.50", nullptr, {}, "000", true, true, false, passou},
    {"sem contas a pagar, prazo apagado", "001", {}, "250.50", "", {}, "", true, true, true, {soma}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    if (e()->estado().Opcao != u"I") {
      teste::clica(e()->botao(QStringLiteral("BtInc")));
      processa();
    }
    novasMensagens();
    QString cobr;
    for (int i = 0; i < c.dups.size(); ++i)
      cobr += QStringLiteral("<dup><nDup>%1</nDup><dVenc>2012-02-%2</dVenc><vDup>%3</vDup></dup>")
                .arg(i + 1)
                .arg(i + 1, 2, 10, QLatin1Char('0'))
                .arg(c.dups[i]);
    auto j = importa(leitor(kAmostra4, [&](QString& d) {
      d.replace(QStringLiteral("<vTPrest>2300.00</vTPrest>"),
                QStringLiteral("<vTPrest>") + QLatin1String(c.total) + QStringLiteral("</vTPrest>"));
      if (!cobr.isEmpty())
        d.replace(QStringLiteral("</infCTeNorm>"), QStringLiteral("<cobr>") + cobr + QStringLiteral("</cobr></infCTeNorm>"));
    }), c.oper);
    mostra(j.get());
    processa();
    EXPECT_EQ(novasMensagens(), QStringList());
    EXPECT_EQ(j->BtParcelas()->text(), "F12");
    EXPECT_EQ(j->BtParcelas()->toolTip(), "Informar parcelas");
    EXPECT_EQ(j->BtParcelas()->focusPolicy(), Qt::NoFocus);
    QLineEdit* prazo = j->edit("CodPrazo");
    if (c.digitado) {
      ASSERT_TRUE(prazo->isEnabled());
      prazo->setFocus();
      prazo->selectAll();
      if (*c.digitado) digita(QString::fromLatin1(c.digitado));
      else teclaEm(prazo, Qt::Key_Delete);
      teclaEm(prazo, Qt::Key_Return);
      processa();
      EXPECT_EQ(novasMensagens(), c.avisosDigitacao);
      if (!c.avisosDigitacao.isEmpty()) EXPECT_EQ(QApplication::focusWidget(), prazo);
    }
    EXPECT_EQ(prazo->text(), QString::fromLatin1(c.prazo));
    if (*c.prazo) EXPECT_EQ(j->MostraPrazo()->KeyValue().toString(), QString::fromLatin1(c.prazo));
    EXPECT_EQ(prazo->isEnabled(), c.codPrazo);
    EXPECT_EQ(j->MostraPrazo()->isEnabled(), c.mostraPrazo);
    EXPECT_EQ(j->BtParcelas()->isEnabled(), c.btParcelas);
    const int dups = std::min<int>(c.dups.size(), 12);
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(j->Sessao().ParcelasCTe[i].valor, i < dups ? c.dups[i].toDouble() : 0) << i;

    teste::clica(j->BtOk());
    EXPECT_EQ(novasMensagens(), c.confirmacao);
    if (c.confirmacao.value(0) == prazoEmBranco) EXPECT_EQ(QApplication::focusWidget(), prazo);
    if (c.confirmacao != passou) EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 0);
  }
}

// The instalments reach the entry only without a payment term.
TEST_F(ImportaCTeJanela, ParcelasDoCTeNaEntradaSemPrazo)
{
  auto j = importa(leitor400(), "002");
  ASSERT_TRUE(j->edit("CodPrazo")->text().isEmpty());
  j->PPreencheEntrada();
  const entmat::TParcelasEntMat& p = e()->estado().Parcelas;
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(p.Venc[i], j->Sessao().ParcelasCTe[i].vencimento) << i;
    EXPECT_EQ(p.Vlr[i], j->Sessao().ParcelasCTe[i].valor) << i;
    EXPECT_EQ(p.TipoDocto[i], j->Sessao().ParcelasCTe[i].tipoDoc) << i;
  }
  EXPECT_EQ(p.Vlr[0], 700);

  // With the term "000" of an operation without payables they stay as they are.
  e()->estado().Parcelas = {};
  e()->estado().Parcelas.Vlr[0] = 1;
  j = importa(leitor400(), "001");
  j->PPreencheEntrada();
  EXPECT_EQ(ed("CodPrazo")->text(), "000");
  EXPECT_EQ(e()->estado().Parcelas.Vlr[0], 1);
  EXPECT_EQ(e()->estado().Parcelas.Vlr[1], 0);
}

// The window as its user reaches it: the entry window's "Importar CT-e" with
// a file chosen, for an operation type that moves cash and one that does
// not; in each, the fields and buttons enabled and shown, then the user's
// steps (fields left with Enter, the confirmation, Esc) with the messages,
// what each field keeps and where the focus goes.
TEST_F(ImportaCTeJanela, EstadosPeloBotaoDaEntrada)
{
  const QString xsd = m_pasta.filePath(QStringLiteral("xsd"));
  QDir().mkpath(xsd);
  for (const char* f : {"procCTe_v3.00.xsd", "cteTiposBasico_v3.00.xsd", "tiposGeralCTe_v3.00.xsd",
                        "xmldsig-core-schema_v1.01.xsd"})
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/cte/PL_CTe_300a/") + QString::fromLatin1(f),
                            xsd + u'/' + QString::fromLatin1(f)));
  for (const QString& sql :
       {QStringLiteral("INSERT INTO CONFCTEIMPORTACAO (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) VALUES (1, '01', "
                       "'3.00', '") + xsd + "')",
        QStringLiteral("INSERT INTO CONFCTEIMPORTACAOXSD (CODIGO, CODIGOCONFCTEIMPORTACAO, ORDEM, NOMEXSD) VALUES (1, 1, "
                       "1, 'procCTe_v3.00.xsd')"),
        QStringLiteral("UPDATE FILIAIS SET CGC = '99999999999999', ESTADO = 'SP' WHERE CODEMPRESA = '01'"),
        QStringLiteral("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('1010001', 'CAIXA GERAL', 'D')"),
        QStringLiteral("delete from MODELOSNF where MODELO = '57'")})
    executar(sql);
  const QString arquivo = m_pasta.filePath(QString::fromLatin1(kMultimodal));
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(processado(amostra(kMultimodal)).toUtf8());
  }
  e()->setEscolheArquivoCTe([&] { return arquivo; });
  // Registered, the window enables the entry's button on the next inclusion.
  PRegistraImportaCTe();
  teste::clica(e()->botao(QStringLiteral("BtCancelar")));
  teste::clica(e()->botao(QStringLiteral("BtInc")));
  processa();

  const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  const QStringList campos = {"CodOper", "MostraOperacao", "CCFOP",      "ContaCxa", "MostraContaCxa",
                              "NumeroNf", "TotalNf",       "CodFornec",  "MostraFornec", "Dt_Emissao",
                              "Dt_Entrada", "CSTIcms",     "BtOk",       "BtCancelar"};
  struct Passo {
    const char* nome;
    std::function<void(TFImportaCTe&)> faz;
    QStringList mensagens;
    const char* campo = nullptr;  // a field and the text it keeps
    QString texto;
    const char* foco = nullptr;
    bool entradaGrava = false;  // what follows the messages is the entry's own recording
  };
  const auto saiCom = [](TFImportaCTe& j, const char* nome, const QString& texto, Qt::Key saida = Qt::Key_Return) {
    QWidget* c = j.findChild<QWidget*>(QString::fromLatin1(nome));
    QTest::mouseClick(c, Qt::LeftButton);
    // The whole text selected as a user does it (a numeric edit has no Ctrl+A).
    QTest::keyClick(c, Qt::Key_Home);
    QTest::keyClick(c, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(c, Qt::Key_Backspace);
    QTest::keyClicks(c, texto);
    QTest::keyClick(c, saida);
    processa();
  };
  const QDate amanha = QDate::currentDate().addDays(1);
  const QString avisoUF = QString::fromUtf8("Atenção,\rA UF de destino indica uma operação de Dentro/fora do estado,\r"
                                            "sendo que o CFOP da operação indica o contrário.\rPor favor verifique.");
  const QString modelo = QString::fromUtf8("Modelo de NF 57 do XML, não está cadastrado no sistema.\rFavor realizar o "
                                           "cadastro do modelo 57 no botão\rao lado do campo \"Modelo\" na tela "
                                           "\"Entrada de Notas Diversas\".");
  struct Abertura {
    const char* operacao;
    QStringList habilitados;
    std::vector<Passo> passos;
    bool gravou;
  };
  const std::vector<Abertura> aberturas = {
    {"002",
     {"CCFOP", "ContaCxa", "MostraContaCxa", "Dt_Entrada", "CSTIcms", "BtOk", "BtCancelar"},
     {
       {"conta caixa fora do plano", [&](TFImportaCTe& j) { saiCom(j, "ContaCxa", "9999999"); },
        {QString::fromUtf8("Conta caixa não cadastrada.")}, "ContaCxa", "", "ContaCxa"},
       {"conta caixa do plano", [&](TFImportaCTe& j) { saiCom(j, "ContaCxa", "1010001"); }, {}, "ContaCxa",
        "1010001", "MostraContaCxa"},
       {"entrada amanhã",
        [&](TFImportaCTe& j) {
          saiCom(j, "Dt_Entrada", amanha.toString(QStringLiteral("ddMMyyyy")));
        },
        {QString::fromUtf8("Data de entrada não pode ser maior que data atual!")}, "Dt_Entrada", "//",
        "Dt_Entrada"},
       {"entrada antes da emissão", [&](TFImportaCTe& j) { saiCom(j, "Dt_Entrada", "13062019"); },
        {QString::fromUtf8("Data de entrada não pode ser menor que data de emissão!")}, "Dt_Entrada", "//",
        "Dt_Entrada"},
       {"entrada hoje", [&](TFImportaCTe& j) { saiCom(j, "Dt_Entrada", QString(hoje).remove(u'/')); }, {},
        "Dt_Entrada", hoje, "CSTIcms"},
       {"CST fora da tabela", [&](TFImportaCTe& j) { saiCom(j, "CSTIcms", "5"); },
        {QString::fromUtf8("Você esta informando o campo CST ICMS que não está cadastrado.")}, "CSTIcms", "000",
        "CSTIcms"},
       {"CST em branco", [&](TFImportaCTe& j) { saiCom(j, "CSTIcms", ""); },
        {QString::fromUtf8("CST ICMS não pode ficar em branco.")}, "CSTIcms", "000", "CSTIcms"},
       {"CST 90 completado", [&](TFImportaCTe& j) { saiCom(j, "CSTIcms", "90"); }, {}, "CSTIcms", "090"},
       // Tab moves on without the check; Up goes back; the confirmation checks the date first.
       {"entrada amanhã deixada com Tab",
        [&](TFImportaCTe& j) { saiCom(j, "Dt_Entrada", amanha.toString(QStringLiteral("ddMMyyyy")), Qt::Key_Tab); },
        {}, "Dt_Entrada", amanha.toString(QStringLiteral("dd/MM/yyyy")), "CSTIcms"},
       {"seta para cima", [](TFImportaCTe& j) { QTest::keyClick(j.edit("CSTIcms"), Qt::Key_Up); }, {}, nullptr, {},
        "Dt_Entrada"},
       {"confirmação com a entrada amanhã", [](TFImportaCTe& j) { teste::clica(j.BtOk()); },
        {QString::fromUtf8("Data de entrada não pode ser maior que data atual!")}, "Dt_Entrada", "//", "Dt_Entrada"},
       {"entrada de novo hoje", [&](TFImportaCTe& j) { saiCom(j, "Dt_Entrada", QString(hoje).remove(u'/')); }, {},
        "Dt_Entrada", hoje, "CSTIcms"},
       {"CFOP em branco", [&](TFImportaCTe& j) { saiCom(j, "CCFOP", ""); },
        {QString::fromUtf8("O campo \"CFOP\" não pode ficar em branco.")}, "CCFOP", "", "CCFOP"},
       {"CFOP fora da tabela", [&](TFImportaCTe& j) { saiCom(j, "CCFOP", "1999"); },
        {QString::fromUtf8("A natureza de operação \"1999\" não está cadastrada, por isso não pode ser utilizada. "
                           "Favor utilizar uma natureza de operação que já esteja cadastrada.")},
        "CCFOP", "", "CCFOP"},
       {"Esc", [](TFImportaCTe& j) { QTest::keyClick(j.edit("CCFOP"), Qt::Key_Escape); }, {}},
     },
     false},
    {"001",
     {"CCFOP", "Dt_Entrada", "CSTIcms", "BtOk", "BtCancelar"},
     {
       // Branch and supplier in SP with a CFOP beginning with 2: warned, and
       // the model 57 missing from MODELOSNF stops the confirmation.
       {"confirmação sem o modelo 57", [](TFImportaCTe& j) { teste::clica(j.BtOk()); }, {avisoUF, modelo}},
       {"confirmação com o modelo 57",
        [&](TFImportaCTe& j) {
          executar("insert into MODELOSNF (MODELO, DESCRICAO, POSSUICHAVE) values ('57', 'CT-E', 1)");
          teste::clica(j.BtOk());
        },
        // The window's warning, then the entry's own confirmation's.
        {avisoUF, avisoUF}, nullptr, {}, nullptr, true},
     },
     true},
  };

  const Abertura* atual = nullptr;
  bool mostrada = false;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* j = qobject_cast<TFImportaCTe*>(d);
    EXPECT_TRUE(j);
    if (!j) return 0;
    mostra(j);
    processa();
    mostrada = true;
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Importa CT-e (Conhecimento de Transporte Eletrônico)"));
    EXPECT_EQ(j->minimumSize(), j->maximumSize());
    EXPECT_EQ(j->BtOk()->text(), QStringLiteral("&Importar CT-e"));
    EXPECT_EQ(j->BtOk()->toolTip(), QString::fromUtf8("Confirma importação do CT-e"));
    EXPECT_EQ(j->BtCancelar()->toolTip(), QString::fromUtf8("Aborta operação corrente"));
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(j->edit("CCFOP")->text(), "2353");
    EXPECT_EQ(j->edit("NumeroNf")->text(), "22222");
    EXPECT_EQ(j->edit("CodFornec")->text(), "000052");
    EXPECT_EQ(j->edit("Dt_Emissao")->text(), "14/06/2019");
    EXPECT_EQ(j->edit("Dt_Entrada")->text(), hoje);
    EXPECT_EQ(j->edit("CodOper")->text(), QString::fromLatin1(atual->operacao));
    QStringList habilitados;
    for (const QString& n : campos) {
      auto* w = j->findChild<QWidget*>(n);
      EXPECT_TRUE(w && w->isVisible()) << n.toStdString();
      if (w && w->isEnabled()) habilitados << n;
    }
    EXPECT_EQ(habilitados, atual->habilitados);
    for (const Passo& p : atual->passos) {
      SCOPED_TRACE(p.nome);
      p.faz(*j);
      const QStringList m = novasMensagens();
      EXPECT_EQ(p.entradaGrava ? m.mid(0, p.mensagens.size()) : m, p.mensagens);
      if (p.campo) EXPECT_EQ(j->edit(p.campo)->text(), p.texto);
      if (p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
    }
    EXPECT_FALSE(j->isVisible());
    return j->result();
  });
  for (const Abertura& a : aberturas) {
    SCOPED_TRACE(a.operacao);
    mostra(e());
    digitaNoCampo("CodOper", QString::fromLatin1(a.operacao));
    novasMensagens();
    atual = &a;
    mostrada = false;
    ASSERT_TRUE(teste::clica(e()->botao(QStringLiteral("btImportaCTe"))));
    processa();
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(contagem("select count(*) from NFENTRCMAT where NUMERONF = '000022222' and MODELO = '57'"),
              a.gravou ? 1 : 0);
    // Cancelled, the entry's number is cleared.
    if (!a.gravou) EXPECT_TRUE(ed("NumeroNf")->text().isEmpty());
  }
}

// The entry recorded from the confirmation is one transaction: each of its
// statements failed in turn leaves the entry, its payables and its audit
// rows as they were; the run that reaches the commit records the entry once.
TEST_F(ImportaCTeJanela, ConfirmacaoFalhaEmCadaComando)
{
  TClassImportaCTe* l = leitor(kAmostra4);
  std::unique_ptr<TFImportaCTe> j;
  const auto prepara = [&] {
    j.reset();
    if (e()->estado().Opcao != u"I") {
      if (!e()->estado().Opcao.isEmpty()) teste::clica(e()->botao(QStringLiteral("BtCancelar")));
      teste::clica(e()->botao(QStringLiteral("BtInc")));
      processa();
    }
    ed("CodOper")->setText(QStringLiteral("002"));
    j = importa(l, "002");
    j->edit("CodPrazo")->setText(QStringLiteral("000"));
    novasMensagens();
  };
  teste::verificaFalhaEmCadaComando(conexao(),
                                    {"NFENTRCMAT", "NFENTRCCOMPL", "RATNFEMAT", "MOVLOG", "MVINTEG", "DOCUPAG",
                                     "MOVIPAG", "MOVIMEN", "CHAVENFEVINCULADACTE_NFENTRCMAT"},
                                    [&] { teste::clica(j->BtOk()); }, prepara);
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT where MODELO = '57' and CODFORNEC = '000050'"), 1);
}

} // namespace
