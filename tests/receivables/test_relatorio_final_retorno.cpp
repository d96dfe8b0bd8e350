// "RELATORIO FINAL DO ARQUIVO" printed into memory from a run's tables: nothing
// for an empty run, the confirmations on their own, every section in order
// with its golden lines and totals, the occurrence groups (a type that comes
// back makes a new group, type "8" prints reasons only, a page break repeats
// the group's title), the header texts and the user's interruption.
#include "receivables/bankreturn/URelatorioFinalRetorno.h"
#include "receivables/bankreturn/UTituloRetorno.h"
#include "reporting/textprint/UPrintFast.h"
#include <gtest/gtest.h>

namespace {

const QString kTraco(159, QLatin1Char('-'));
const QString kIgual(159, QLatin1Char('='));

// The lines a report printed, without the trailing blanks of each line and
// without the empty lines that fill a page.
struct TImpressao {
  TPrintFast motor;
  TImpressao(int linhasPorPagina = 500)
  {
    motor.GerarRelatorioMemoria = true;
    motor.ForcarGuardarConteudo = true;
    motor.PageHeader = false;
    motor.QtLines = linhasPorPagina;
  }
  QStringList linhas(bool comVazias = false) const
  {
    QStringList l;
    for (QString s : motor.ConteudoGuardado()) {
      while (s.endsWith(QLatin1Char(' '))) s.chop(1);
      if (comVazias || !s.isEmpty()) l << s;
    }
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  }
};

TLinhaOcorrenciaRetorno ocorrencia(const QString& tipo, const QString& doc, double pago, const QString& motivo = {})
{
  TLinhaOcorrenciaRetorno o;
  o.CodEmpresa = "01";
  o.Documento = doc;
  o.NossoNumero = "000100";
  o.Nome = "JOANA";
  o.Dt_Vencimento = "01/03/2024";
  o.Dt_Ocorrencia = "09/03/2024";
  o.ValorPago = pago;
  o.ValorLiquido = pago;
  o.Motivo = motivo;
  o.TipoOcorre = tipo;
  return o;
}

const QStringList kAvisos = {
  QString::fromUtf8("DEVIDO A LIMITAÇÕES EXISTENTES NOS LAYOUTS BANCÁRIOS, OS DOCUMENTOS RELACIONADOS NAS SEÇÕES: NÃO "
                    "PROCESSADOS, NÃO ENCONTRADOS NA BASE DE DADOS, NÃO LIQUIDADOS,"),
  QString::fromUtf8("PODERÃO SER LISTADOS APENAS PELO SEU FINAL (10 CARACTERES). PARA ENCONTRÁ-LOS NA BASE DE DADOS, "
                    "UTILIZAR A PESQUISA (LUPA) EXISTENTE APÓS EMITIR O RELATÓRIO"),
  QString::fromUtf8("ANALÍTICO DE VENCIMENTOS."),
};

} // namespace

TEST(RelatorioFinalRetorno, NadaQuandoORunNaoDeixouNada)
{
  TTabelasRetorno t;
  TImpressao imp;
  TRelatorioFinalRetorno r(t, 0, imp.motor);
  EXPECT_FALSE(r.PImprimeRelatorioFinal());
  EXPECT_TRUE(imp.linhas().isEmpty());
  t.kbmNossoNumDupl << "1";
  EXPECT_TRUE(TRelatorioFinalRetorno::FTemConteudo(t, 0));
  EXPECT_TRUE(TRelatorioFinalRetorno::FTemConteudo(TTabelasRetorno(), 1));
}

TEST(RelatorioFinalRetorno, SoConfirmacoes)
{
  TTabelasRetorno t;
  TImpressao imp;
  TRelatorioFinalRetorno r(t, 3, imp.motor);
  ASSERT_TRUE(r.PImprimeRelatorioFinal());
  const QStringList esperado =
    kAvisos + QStringList{kTraco, QString::fromUtf8("CONFIRMAÇÃO DE TITULOS REGISTRADOS NO BANCO: 3")};
  EXPECT_EQ(esperado, imp.linhas());
}

TEST(RelatorioFinalRetorno, CabecalhoDaPagina)
{
  TTabelasRetorno t;
  TImpressao imp;
  TRelatorioFinalRetorno r(t, 1, imp.motor);
  r.PConfiguraCabecalho({" 0341 ", " BANCO ITAU ", "09/03/2024", "EMPRESA TESTE", "Sistema", "ADMIN"});
  const THeaderData& h = imp.motor.HeaderData;
  EXPECT_EQ(159, imp.motor.PageWidth);
  EXPECT_EQ("RELATORIO FINAL DO ARQUIVO", h.Title1);
  EXPECT_EQ("Banco: 0341 - BANCO ITAU", h.Title2);
  EXPECT_EQ("Data do arquivo processado: 09/03/2024", h.Title3);
  EXPECT_EQ("EMPRESA TESTE", h.Left2);
  EXPECT_EQ("Sistema", h.Left3);
  EXPECT_EQ(QString::fromUtf8("Usuário:ADMIN"), h.Right2);
  EXPECT_TRUE(h.ColHeader1.startsWith("Emp,000;No. Documento,004;Nosso Numero,019;Cliente,39;"));
  imp.motor.PageHeader = true;
  ASSERT_TRUE(r.PImprimeRelatorioFinal());
  const QString texto = imp.linhas().join('\n');
  EXPECT_TRUE(texto.contains("RELATORIO FINAL DO ARQUIVO"));
  EXPECT_TRUE(texto.contains("Banco: 0341 - BANCO ITAU"));
  EXPECT_TRUE(texto.contains(QString::fromUtf8("CONFIRMAÇÃO DE TITULOS REGISTRADOS NO BANCO: 1")));
}

// One row in each table: the sections in their order, with their lines.
TEST(RelatorioFinalRetorno, TodasAsSecoesEmOrdem)
{
  TTabelasRetorno t;
  TLinhaOcorrenciaRetorno liq = ocorrencia("", "R100", 1234.5);
  liq.ValorLiquido = 1230;
  liq.Acrescimos = 4.5;
  t.Liquidados << liq << ocorrencia("", "R101", 100);
  t.NaoProcessados << ocorrencia("", "R200", 50);
  t.RetEmail << TLinhaRejeicaoRetorno{"01", "00000007", "DP", " R300 ", " 000300 ", " SEM BAIXA "};
  t.Rejeitados << TLinhaRejeicaoRetorno{"01", "00000007", "DP", "R400", "000400", "08 -- Nosso Número inválido"};
  t.Cartorios << TLinhaCartorioRetorno{"01", "R500", "000500", " ENVIADO "};
  t.Protestos << TLinhaCartorioRetorno{"01", "R600", "000600", QString(200, QLatin1Char('P'))};
  TLinhaTransferenciaRetorno tr;
  tr.CodEmpresa = "01";
  tr.Documento = "R700";
  tr.NossoNumero = "000700";
  tr.Cliente = "JOANA";
  tr.Dt_Vencimento = "01/03/2024";
  tr.Dt_Ocorrencia = "09/03/2024";
  tr.ValorDebitado = 10;
  tr.ValorDoTitulo = 20;
  tr.Acrescimos = 1;
  t.kbmTransfProc << tr;
  t.kbmTransfNaoProc << tr;
  t.GravaOcorrencias << ocorrencia("7", "R800", 0, "TARIFA SEM TIPO") << ocorrencia("8", "", 0, "  JA EXISTE  ")
                     << ocorrencia("7", "R801", 2.5);
  t.kbmSemRateio << TLinhaSemRateioRetorno{"JOANA", "R900", "DP", "01/03/2024", 99.9, "01"};
  t.kbmTransferidos << TLinhaTransferidoRetorno{"01", "RA00", "000A00", "JOANA", 1, "TRANSFERIDO"};
  t.kbmTransferidos << TLinhaTransferidoRetorno{"01", "RB00", "000B00", "JOANA", 0, "NAO ACHADO"};
  TImpressao imp;
  TRelatorioFinalRetorno r(t, 2, imp.motor);
  ASSERT_TRUE(r.PImprimeRelatorioFinal());
  const QStringList l = imp.linhas(true);

  // A fragment placed at a column the line has passed is appended, and the
  // columns after it count from where it was asked for.
  const QString linhaLiq = "01  R100           000100              " + QString("JOANA").leftJustified(47) + " " +
                           "01/03/2024" + " " + "09/03/2024" + "   1.234,50" + "  " + "   1.230,00" + "  " +
                           "       0,00" + "   " + "       4,50";
  const QString totaisLiq = QString(96, ' ') + " TOTAIS : " + "  " + "   1.334,50" + "  " + "   1.330,00" + "  " +
                            "       0,00" + "   " + "       4,50";
  const QString linhaTr = "01  R700           000700              " + QString("JOANA").leftJustified(47) + " " +
                          "01/03/2024" + " " + "09/03/2024" + "      10,00" + "  " + "      20,00" + QString(16, ' ') +
                          "       1,00";
  const QString totaisTr = QString(96, ' ') + " TOTAIS : " + "  " + "      10,00" + "  " + "      20,00" +
                           QString(16, ' ') + "       1,00";
  const QString linhaOc = [](const QString& doc, const QString& valor) {
    return "01  " + doc.leftJustified(15) + QString("000100").leftJustified(20) + QString("JOANA").leftJustified(47) +
           " " + "01/03/2024" + " " + "09/03/2024" + valor + "  " + valor + "  " + "       0,00" + "   " + "       0,00";
  }("R800", "       0,00");
  const QString totaisOc7 = QString(90, ' ') + " TOTAIS : " + "    " + "       2,50" + "  " + "       2,50" + "  " +
                            "       0,00" + "   " + "       0,00";
  const QString titulo7 = QString::fromUtf8("DOCUMENTOS QUE NÃO GERARAM MOVIMENTAÇÃO BANCÁRIA DE TARIFA");
  const QString titulo8 = QString::fromUtf8(
    "DOCUMENTOS QUE NÃO GERARAM MOVIMENTAÇÃO BANCÁRIA DE TARIFA MAS JÁ EXISTE MOVIMENTAÇÃO NA BASE DE DADOS");

  const QStringList esperado = kAvisos + QStringList{
    kTraco, QString::fromUtf8("CONFIRMAÇÃO DE TITULOS REGISTRADOS NO BANCO: 2"),
    "TITULOS LIQUIDADOS", kIgual, linhaLiq,
  };
  ASSERT_GE(l.size(), esperado.size());
  EXPECT_EQ(esperado.mid(0, 8), l.mid(0, 8));
  EXPECT_EQ(linhaLiq, l[7]);
  EXPECT_TRUE(l[8].startsWith("01  R101"));
  EXPECT_EQ(kTraco, l[9]);
  EXPECT_EQ(totaisLiq, l[10]);
  EXPECT_EQ("", l[11]);

  // Order of the sections.
  const QStringList titulos = {
    "TITULOS NAO PROCESSADOS",
    QString::fromUtf8("TITULOS COBRANÇA EMAIL NÃO BAIXADOS PELO CLIENTE"),
    "TITULOS REJEITADOS",
    "TITULOS ENVIADOS A CARTORIO",
    "TITULOS PROTESTADOS",
    "TRANSFERENCIAS COM DEBITO EFETIVADAS",
    "TRANSFERENCIAS COM DEBITO NAO EFETIVADAS",
    titulo7,
    titulo8,
    titulo7,
    "TITULOS SEM RATEIO OU COM VALOR DE RATEIO DIVERGENTE",
    QString::fromUtf8("TITULOS NÃO TRANSFERIDOS"),
    "TITULOS TRANSFERIDOS",
  };
  int pos = 11;
  QList<int> onde;
  for (const QString& ti : titulos) {
    pos = l.indexOf(ti, pos + 1);
    ASSERT_GT(pos, 0) << ti.toStdString();
    onde << pos;
  }
  const auto depois = [&](int secao, int n) { return l.mid(onde[secao] + 1, n); };
  EXPECT_EQ(kTraco, l[onde[0] - 1]);
  EXPECT_EQ(kIgual, depois(0, 1)[0]);
  EXPECT_TRUE(depois(0, 2)[1].startsWith("01  R200"));
  EXPECT_EQ((QStringList{kIgual, "01  00000007  DP  R300  000300  SEM BAIXA"}), depois(1, 2));
  EXPECT_EQ((QStringList{kIgual, QString::fromUtf8("01  00000007  DP  R400  000400  08 -- Nosso Número inválido")}),
            depois(2, 2));
  EXPECT_EQ((QStringList{kIgual, "01  R500           000500              ENVIADO"}), depois(3, 2));
  EXPECT_EQ((QStringList{kIgual, "01  R600           000600              " + QString(122, 'P')}), depois(4, 2));
  EXPECT_EQ((QStringList{kIgual, linhaTr, kTraco, totaisTr, ""}), depois(5, 5));
  EXPECT_EQ((QStringList{kIgual, linhaTr}), depois(6, 2));
  // Occurrences: 7, then 8 (reasons only, no totals), then 7 again.
  EXPECT_EQ(kTraco, l[onde[7] - 1]);
  EXPECT_EQ((QStringList{kIgual, linhaOc, "  Motivo: TARIFA SEM TIPO", kTraco,
                         QString(90, ' ') + " TOTAIS : " + "    " + "       0,00" + "  " + "       0,00" + "  " +
                           "       0,00" + "   " + "       0,00",
                         kTraco, kTraco}),
            depois(7, 7));
  EXPECT_EQ((QStringList{kIgual, "  Motivo: JA EXISTE", kTraco, kTraco}), depois(8, 4));
  EXPECT_EQ(totaisOc7, depois(9, 4)[3]);
  EXPECT_EQ((QStringList{kIgual,
                         "01  R900           " + QString("DP").leftJustified(20) +
                           QString("JOANA").leftJustified(47) + "01/03/2024" + QString(12, ' ') + "      99,90",
                         kTraco, QString(98, ' ') + " TOTAIS : " + "      99,90"}),
            depois(10, 4));
  EXPECT_EQ("", l[onde[11] - 1]);
  EXPECT_EQ("", l[onde[11] - 2]);
  EXPECT_EQ((QStringList{kIgual,
                         "01  RB00           000B00              " + QString("JOANA").leftJustified(47) +
                           " NAO ACHADO",
                         kTraco}),
            depois(11, 3));
  EXPECT_EQ(kTraco, depois(12, 3)[2]);
  EXPECT_EQ(onde[12] + 4, l.size());
}

// Rows of transferred titles of one type only: the other part is left out.
TEST(RelatorioFinalRetorno, TransferidosDeUmTipoSo)
{
  TTabelasRetorno t;
  t.kbmTransferidos << TLinhaTransferidoRetorno{"01", "RA00", "000A00", "JOANA", 0, "X"};
  TImpressao imp;
  TRelatorioFinalRetorno r(t, 0, imp.motor);
  ASSERT_TRUE(r.PImprimeRelatorioFinal());
  const QStringList l = imp.linhas();
  EXPECT_TRUE(l.contains(QString::fromUtf8("TITULOS NÃO TRANSFERIDOS")));
  EXPECT_FALSE(l.contains("TITULOS TRANSFERIDOS"));
}

// A page break inside a group prints its title and the "=" rule again.
TEST(RelatorioFinalRetorno, QuebraDePaginaRepeteOTituloDoGrupo)
{
  TTabelasRetorno t;
  for (int i = 0; i < 12; ++i) t.GravaOcorrencias << ocorrencia("1", QString("D%1").arg(i), 1);
  TImpressao imp(15);
  imp.motor.PageHeader = true;
  TRelatorioFinalRetorno r(t, 0, imp.motor);
  r.PConfiguraCabecalho({"0001", "BANCO", "09/03/2024", "EMPRESA", "Sistema", "ADMIN"});
  ASSERT_TRUE(r.PImprimeRelatorioFinal());
  const QStringList l = imp.linhas();
  const QString titulo = "DOCUMENTOS NAO ENCONTRADOS NA BASE DE DADOS";
  EXPECT_GE(l.count(titulo), 2);
  for (int i = 0; i < l.size(); ++i)
    if (l[i] == titulo) {
      EXPECT_EQ(kIgual, l.value(i + 1));
      EXPECT_TRUE(l.value(i + 2).startsWith("01  D")) << l.value(i + 2).toStdString();
    }
  // Every row printed once.
  int linhas = 0;
  for (const QString& s : l) linhas += s.startsWith("01  D") ? 1 : 0;
  EXPECT_EQ(12, linhas);
}

// The user stops the report: the interruption line ends it, in every kind of section.
TEST(RelatorioFinalRetorno, InterrompidoPeloUsuario)
{
  const QString msg = "**** RELATORIO INTERROMPIDO PELO USUARIO ****";
  const std::function<void(TTabelasRetorno&)> casos[] = {
    [](TTabelasRetorno& t) { t.Liquidados << ocorrencia("", "R1", 1); },
    [](TTabelasRetorno& t) { t.Rejeitados << TLinhaRejeicaoRetorno{"01", "1", "DP", "R1", "1", "M"}; },
    [](TTabelasRetorno& t) { t.GravaOcorrencias << ocorrencia("3", "R1", 1); },
    [](TTabelasRetorno& t) { t.kbmSemRateio << TLinhaSemRateioRetorno{"C", "R1", "DP", "01/03/2024", 1, "01"}; },
    [](TTabelasRetorno& t) { t.kbmTransferidos << TLinhaTransferidoRetorno{"01", "R1", "1", "C", 1, "M"}; },
  };
  for (const auto& preenche : casos) {
    TTabelasRetorno t;
    preenche(t);
    TImpressao imp;
    TRelatorioFinalRetorno r(t, 0, imp.motor);
    int consultas = 0;
    r.Interrompido = [&] { return ++consultas >= 1; };
    EXPECT_FALSE(r.PImprimeRelatorioFinal());
    const QStringList l = imp.linhas(true);
    ASSERT_GE(l.size(), 2);
    EXPECT_EQ(msg, l.last());
    EXPECT_EQ("", l[l.size() - 2]);
    EXPECT_FALSE(l.join('\n').contains("R1"));
  }
}
