// "Contas a Pagar da NF": the due date left (completed, refused, earlier than
// the issue date, the default type), the order and duplicate corrections, the
// steps of OK (a value without due date, a zero value, blank and unknown
// types, the compaction), the rows opened one by one, and the buffer written
// only by a completed OK.
#include "UApoioCadastros.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "purchasing/entry/UFParcelasPagarMateriais.h"
#include "UVerificaLayout.h"
#include "UJanelaEntradaTeste.h"
#include <QDialog>
#include <QTest>
#include <QScreen>
#include <gtest/gtest.h>
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"

using namespace entmat;

namespace {

// The text a masked date edit shows when nothing is typed. A blank due date in the buffer has this
// form, not an empty string.
const QString kBranco = QStringLiteral("  /  /    ");

// Only the due dates need filling; values and types stay as the struct initialises them.
entmat::TParcelasEntMat bufferVazio()
{
  entmat::TParcelasEntMat b;
  for (auto& v : b.Venc) v = kBranco;
  return b;
}

// Runs the dialog against a database with the types DP and BL and no PARAMAT row, so there is no
// default type unless a test inserts one.
class ParcelasPagarMateriais : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // The deletes come before the inserts, so DP and BL are the only known types and codes such as
    // XX are surely unknown.
    for (const char* s : {"delete from TIPODOC", "insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('DP', 'DUPLICATA')",
                          "insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('BL', 'BOLETO')", "delete from PARAMAT"})
      executar(QString::fromUtf8(s));
    buffer = bufferVazio();
  }
  // Runs the dialog on `b`; `usa` drives it while it is shown. True after OK.
  bool abre(entmat::TParcelasEntMat& b, const std::function<void(TFParcelasPagarMateriais*)>& usa, int modo = 0)
  {
    // Takes the place of the modal loop: the dialog is shown, driven by `usa` and its result
    // handed back. A dialog that `usa` leaves open counts as not accepted. `usa` is held by
    // reference, so it is valid only during this call.
    TExecutorModal::setExecutor([&](QDialog* d) {
      mostra(d);
      usa(static_cast<TFParcelasPagarMateriais*>(d));
      return d->result();
    });
    // The callback only counts its calls in limpezas, which lets a test see whether the dialog
    // asked its caller to clear.
    return FInformaParcelasEntMat(nullptr, modo, b, emissao, [this] { ++limpezas; }, conexao());
  }
  // The field clicked into, its text selected and the new one typed (a date
  // without its slashes, as the mask takes it; nothing typed: emptied).
  static void digitaNoCampo(QWidget* campo, const QString& texto)
  {
    // The click also takes the focus from the field before, so the checks made on leaving that
    // field run here.
    QTest::mouseClick(campo, Qt::LeftButton);
    processa();
    // The whole text selected as a user does it (a numeric edit has no Ctrl+A).
    QTest::keyClick(campo, Qt::Key_Home);
    // With the old text selected, the first key typed replaces it instead of adding to it.
    QTest::keyClick(campo, Qt::Key_End, Qt::ShiftModifier);
    if (texto.isEmpty())
      QTest::keyClick(campo, Qt::Key_Backspace);
    else
      QTest::keyClicks(campo, qobject_cast<TNumEdit*>(campo) ? texto : QString(texto).remove(QLatin1Char('/')));
    processa();
  }
  // The field typed into and left with the key.
  void sai(QWidget* campo, const QString& texto, int teclaSaida = Qt::Key_Return)
  {
    digitaNoCampo(campo, texto);
    // The key matters for a type code: an unknown one left with Enter is refused at once, while
    // one left by a click stays until OK.
    tecla(teclaSaida);
    processa();
  }
  // Row n typed by its user: the rows before it opened by leaving their due
  // dates, then its due date, value and type typed.
  static void linha(TFParcelasPagarMateriais* d, int n, const char* venc, double vlr, const char* tipo)
  {
    // Each turn finds the nearest open row below n and leaves its due date, which opens one more
    // row. With rows 1 and 2 open and n = 5, rows 2, 3 and 4 are left in turn. The loop ends only
    // if every leaving opens a row, so the rows before must not hold an invalid date.
    while (!d->Venc(n)->isEnabled()) {
      int k = n - 1;
      while (k > 1 && !d->Venc(k)->isEnabled()) --k;
      QTest::mouseClick(d->Venc(k), Qt::LeftButton);
      QTest::mouseClick(d->Vlr(k), Qt::LeftButton);
      processa();
    }
    // An empty text or a zero means that the field is not touched; it does not empty what the
    // field already holds.
    if (*venc) digitaNoCampo(d->Venc(n), QLatin1String(venc));
    if (vlr != 0) digitaNoCampo(d->Vlr(n), QString::number(vlr, 'f', 2));
    if (*tipo) digitaNoCampo(d->CodTipo(n), QLatin1String(tipo));
    QTest::mouseClick(d->Vlr(n), Qt::LeftButton); // the type left without Enter
    processa();
  }
  // Numbers, from 1, of the rows whose four controls are all enabled. A row that is only partly
  // open is left out.
  static QStringList habilitadas(TFParcelasPagarMateriais* d)
  {
    QStringList r;
    for (int n = 1; n <= 12; ++n)
      if (d->Venc(n)->isEnabled() && d->Vlr(n)->isEnabled() && d->CodTipo(n)->isEnabled() && d->MostraTipoDoc(n)->isEnabled())
        r << QString::number(n);
    return r;
  }

  entmat::TParcelasEntMat buffer;
  // Due dates before this day are emptied by the dialog; the day itself is accepted.
  QDate emissao = QDate(2025, 3, 10);
  // Calls of the clearing callback. Answering Yes to the question about a missing due date makes
  // one; a completed OK makes none.
  int limpezas = 0;
};

// An impossible date and one before the issue date are told apart: the first is not valid and
// keeps its text, the second counts as valid but comes back empty. Both carry a message.
TEST(ParcelasPagarMateriaisRegras, DataDeVencimentoDeixada)
{
  struct Caso {
    const char* texto;
    QDate emissao;
    bool valida;
    const char* resultado;
    const char* mensagem;
  } casos[] = {
    {"  /  /    ", QDate(2025, 3, 10), true, "  /  /    ", ""},
    {"15/03/2025", QDate(2025, 3, 10), true, "15/03/2025", ""},
    {"10/03/2025", QDate(2025, 3, 10), true, "10/03/2025", ""}, // the issue date itself
    {"09/03/2025", QDate(2025, 3, 10), true, "", "Data de vencimento não pode ser menor que data de emissão da NF."},
    {"09/03/2025", QDate(), true, "09/03/2025", ""}, // issue date not typed yet
    {"32/01/2025", QDate(), false, "32/01/2025", "Data inválida."},
    {"29/02/2025", QDate(), false, "29/02/2025", "Data inválida."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const TDataParcela r = TParcelasPagarMateriais::FValidaDataParcela(QLatin1String(c.texto), c.emissao);
    EXPECT_EQ(r.valida, c.valida);
    EXPECT_EQ(r.texto, QLatin1String(c.resultado));
    EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
  }
  // A day and month alone take the current year.
  const TDataParcela r = TParcelasPagarMateriais::FValidaDataParcela(QStringLiteral("15/03/    "), QDate(2025, 3, 10));
  // 15/03 of 2025 or any later year is not before the issue date of 10/03/2025, so the completed
  // date is kept. The expected year comes from the clock, as the completion does.
  EXPECT_TRUE(r.valida);
  EXPECT_EQ(r.texto, QStringLiteral("15/03/%1").arg(QDate::currentDate().year()));
}

TEST(ParcelasPagarMateriaisRegras, CorrecoesDeOrdemEDuplicidade)
{
  // In the third case the last date is both a repeat of the first and earlier than the second, and
  // the repeat is the one reported. "DP " with a space counts as "DP". In the fifth case the blank
  // row between is skipped, and the third date is compared with the first.
  struct Caso {
    std::vector<std::pair<const char*, const char*>> linhas; // due date, type
    // Index, from 0, of the last row checked: 5 covers six rows, and 0 covers the first alone,
    // which has nothing to be compared with.
    int ate;
    int corrigida; // 0-based, -1: none
    const char* mensagem;
  } casos[] = {
    {{{"10/04/2025", "DP"}, {"10/04/2025", "DP"}}, 5, 1, "O vencimento e o tipo de documento da 2ª parcela estão iguais ao da 1ª."},
    {{{"10/04/2025", "DP"}, {"10/04/2025", "BL"}}, 5, -1, ""},
    {{{"10/04/2025", "DP"}, {"10/05/2025", "DP"}, {"10/04/2025", "DP "}}, 5, 2,
     "O vencimento e o tipo de documento da 3ª parcela estão iguais ao da 1ª."},
    {{{"10/05/2025", "DP"}, {"10/04/2025", "DP"}}, 5, 1, "A 2ª data não pode ser inferior às anteriores."},
    {{{"10/05/2025", "DP"}, {"  /  /    ", ""}, {"10/04/2025", "BL"}}, 5, 2, "A 3ª data não pode ser inferior às anteriores."},
    // Only the rows up to `ate` are looked at.
    {{{"10/05/2025", "DP"}, {"10/04/2025", "DP"}}, 0, -1, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    TLinhasParcelas l;
    for (auto& x : l) x.Venc = kBranco;
    for (size_t i = 0; i < c.linhas.size(); ++i) l[i] = {QLatin1String(c.linhas[i].first), 100, QLatin1String(c.linhas[i].second)};
    // The rows are changed by the call: the date of the row at fault is emptied in l, and the
    // notice says which row it was.
    const auto aviso = TParcelasPagarMateriais::FValidaDatas(l, c.ate);
    // No notice is turned into -1, so one comparison serves the cases with and without a
    // correction.
    EXPECT_EQ(aviso ? aviso->linha : -1, c.corrigida);
    EXPECT_EQ(aviso ? aviso->mensagem : QString(), QString::fromUtf8(c.mensagem));
    if (aviso) {
      EXPECT_TRUE(TParcelasPagarMateriais::FVencEmBranco(l[size_t(aviso->linha)].Venc));
    }
    // The rows before the corrected one keep their dates.
    EXPECT_EQ(l[0].Venc, QLatin1String(c.linhas[0].first));
  }
}

TEST(ParcelasPagarMateriaisRegras, CompactacaoDasLinhas)
{
  TLinhasParcelas l;
  for (auto& x : l) x.Venc = kBranco;
  // The filled rows are 0, 1, 4 and 11, with gaps between them. They must end in rows 0 to 3 in
  // the same order.
  l[0] = {QStringLiteral("10/04/2025"), 10, QStringLiteral("DP")};
  l[1] = {QStringLiteral("10/05/2025"), 20, QStringLiteral("BL")};
  l[3] = {kBranco, 0, QStringLiteral("DP")}; // a type on an otherwise empty row is lost
  l[4] = {QStringLiteral("10/06/2025"), 50, QStringLiteral("DP")};
  l[11] = {QStringLiteral("10/07/2025"), 120, QStringLiteral("BL")};
  TParcelasPagarMateriais::POrganizaParcelas(l);
  QStringList r;
  for (const auto& x : l) r << QStringLiteral("%1|%2|%3").arg(x.Venc).arg(x.Vlr).arg(x.Tipo);
  // The eight rows left over hold an empty due date here, not the blank mask that the buffer
  // receives after OK.
  QStringList esperado{"10/04/2025|10|DP", "10/05/2025|20|BL", "10/06/2025|50|DP", "10/07/2025|120|BL"};
  while (esperado.size() < 12) esperado << QStringLiteral("|0|");
  EXPECT_EQ(r, esperado);
}

TEST_F(ParcelasPagarMateriais, LinhasAbertasUmaAUma)
{
  buffer.Venc[0] = QStringLiteral("10/04/2025");
  buffer.Vlr[0] = 100;
  buffer.TipoDocto[0] = QStringLiteral("DP");
  buffer.Venc[1] = QStringLiteral("10/05/2025");
  buffer.Vlr[1] = 50.5;
  buffer.TipoDocto[1] = QStringLiteral("BL");
  // Kept to compare with after the dialog is cancelled, since the dialog works on `buffer` itself.
  const entmat::TParcelasEntMat antes = buffer;
  EXPECT_FALSE(abre(buffer, [&](TFParcelasPagarMateriais* d) {
    EXPECT_EQ(d->Venc(1)->displayText(), QStringLiteral("10/04/2025"));
    EXPECT_EQ(d->Vlr(2)->Value(), 50.5);
    EXPECT_EQ(d->MostraTipoDoc(2)->KeyValue().toString(), QStringLiteral("BL"));
    EXPECT_EQ(d->findChild<TNumEdit*>(QStringLiteral("TotalParcelas"))->Value(), 150.5);
    // Two filled rows open themselves and the next one, so that a further instalment can be typed.
    EXPECT_EQ(habilitadas(d), (QStringList{"1", "2", "3"}));
    sai(d->Venc(3), QStringLiteral("10/06/2025"));
    EXPECT_EQ(habilitadas(d), (QStringList{"1", "2", "3", "4"}));
    digitaNoCampo(d->Vlr(3), QStringLiteral("10"));
    // The total follows the typing, before the value is left: 100 + 50.50 + 10 = 160.50.
    EXPECT_EQ(d->findChild<TNumEdit*>(QStringLiteral("TotalParcelas"))->Value(), 160.5);
    // A date earlier than the previous ones is emptied on leaving.
    novasMensagens();
    // 01/04/2025 is after the issue date of 10/03/2025, so only the order rule can refuse it: the
    // row before has 10/06/2025.
    sai(d->Venc(4), QStringLiteral("01/04/2025"));
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("A 4ª data não pode ser inferior às anteriores.")});
    EXPECT_EQ(d->Venc(4)->displayText(), kBranco);
    // Limpar empties the rows and closes all but the first; Sair then keeps the buffer.
    teste::clica(d, QStringLiteral("BtLimpar"));
    // Only the dialog's controls are cleared at this point. The buffer is compared after Sair,
    // further down.
    EXPECT_EQ(habilitadas(d), QStringList{"1"});
    EXPECT_EQ(d->Venc(1)->displayText(), kBranco);
    teste::clica(d, QStringLiteral("BtSair"));
  }));
  EXPECT_EQ(buffer.Venc, antes.Venc);
  EXPECT_EQ(buffer.Vlr, antes.Vlr);
  EXPECT_EQ(buffer.TipoDocto, antes.TipoDocto);

  // Esc after editing: the edits emptied, the dialog closed, the buffer as it was.
  EXPECT_FALSE(abre(buffer, [&](TFParcelasPagarMateriais* d) {
    digitaNoCampo(d->Vlr(1), QStringLiteral("999"));
    teclaEm(d->Vlr(1), Qt::Key_Escape);
    // The dialog is already closed here, but its controls can still be read because the executor
    // has not returned.
    EXPECT_EQ(d->Vlr(1)->Value(), 0);
  }));
  EXPECT_EQ(buffer.Vlr, antes.Vlr);
}

TEST_F(ParcelasPagarMateriais, DataInvalidaEDataAntesDaEmissao)
{
  abre(buffer, [&](TFParcelasPagarMateriais* d) {
    novasMensagens();
    // An invalid date is the one case here that does not open the next row.
    sai(d->Venc(1), QStringLiteral("31/02/2025"));
    EXPECT_EQ(habilitadas(d), QStringList{"1"}); // the next row stays closed
    // A real date, but before the issue date of 10/03/2025, so the field is emptied instead of
    // keeping the text.
    sai(d->Venc(1), QStringLiteral("01/03/2025"));
    EXPECT_EQ(d->Venc(1)->displayText(), kBranco);
    EXPECT_EQ(novasMensagens(), (QStringList{QString::fromUtf8("Data inválida."),
                                             QString::fromUtf8("Data de vencimento não pode ser menor que data de emissão da NF.")}));
    teste::clica(d, QStringLiteral("BtSair"));
  });
}

TEST_F(ParcelasPagarMateriais, TipoEscolhidoNaListaVaiParaOCodigoDaLinha)
{
  abre(buffer, [&](TFParcelasPagarMateriais* d) {
    // ASSERT_TRUE leaves only this lambda, not the test: on a failure `abre` still returns with a
    // dialog that was not accepted.
    ASSERT_TRUE(teste::escolheNaLista(d->MostraTipoDoc(1), QStringLiteral("BOLETO")));
    EXPECT_EQ(d->CodTipo(1)->text(), QStringLiteral("BL"));
    EXPECT_TRUE(d->CodTipo(2)->text().isEmpty()) << "only the row whose list was used";
    ASSERT_TRUE(teste::escolheNaLista(d->MostraTipoDoc(1), QStringLiteral("DUPLICATA")));
    EXPECT_EQ(d->CodTipo(1)->text(), QStringLiteral("DP"));
    teste::clica(d, QStringLiteral("BtSair"));
  });
}

TEST_F(ParcelasPagarMateriais, TipoPadraoDoParametro)
{
  // Inserted before the dialog opens; SetUp left the table without rows.
  executar(QStringLiteral("insert into PARAMAT (TIPODOCPADRAO) values ('BL')"));
  abre(buffer, [&](TFParcelasPagarMateriais* d) {
    // A code different from the default is typed first, to show that leaving the due date
    // overwrites it.
    digitaNoCampo(d->CodTipo(1), QStringLiteral("DP"));
    sai(d->Venc(1), QStringLiteral("10/04/2025"));
    EXPECT_EQ(d->CodTipo(1)->text(), QStringLiteral("BL")); // replaces the code typed before
    EXPECT_EQ(d->MostraTipoDoc(1)->KeyValue().toString(), QStringLiteral("BL"));
    // Leaving the date of row 1 has opened row 2. The empty text makes digitaNoCampo press
    // Backspace, so the date left is blank.
    sai(d->Venc(2), QString()); // an empty row is not given a type
    EXPECT_TRUE(d->CodTipo(2)->text().isEmpty());
    teste::clica(d, QStringLiteral("BtSair"));
  });
}

TEST_F(ParcelasPagarMateriais, OkCompactaEGravaOBuffer)
{
  EXPECT_TRUE(abre(buffer, [&](TFParcelasPagarMateriais* d) {
    linha(d, 1, "10/04/2025", 100, "DP");
    linha(d, 2, "10/05/2025", 200, "DP");
    // Rows 3 and 4 are opened on the way and stay empty, so the compaction has to move this row
    // from the fifth place to the third.
    linha(d, 5, "10/06/2025", 300.25, "BL");
    teste::clica(d, QStringLiteral("BtOk"));
    EXPECT_EQ(d->result(), QDialog::Accepted);
  }));
  EXPECT_EQ(buffer.Venc[0], QStringLiteral("10/04/2025"));
  EXPECT_EQ(buffer.Venc[1], QStringLiteral("10/05/2025"));
  EXPECT_EQ(buffer.Venc[2], QStringLiteral("10/06/2025"));
  EXPECT_EQ(buffer.Vlr[2], 300.25);
  EXPECT_EQ(buffer.TipoDocto[2], QStringLiteral("BL"));
  // OK writes all twelve rows, including the ones without an instalment.
  for (int i = 3; i < 12; ++i) {
    EXPECT_EQ(buffer.Venc[size_t(i)], kBranco) << i; // the blank mask, as the edit holds it
    EXPECT_EQ(buffer.Vlr[size_t(i)], 0);
    EXPECT_TRUE(buffer.TipoDocto[size_t(i)].isEmpty());
  }
  EXPECT_EQ(limpezas, 0);
}

TEST_F(ParcelasPagarMateriais, RecusasDoOk)
{
  // Each case fills the rows, presses OK and compares the boxes shown, the result and the calls of
  // the callback. An OK that is refused must leave the buffer alone.
  struct Caso {
    const char* nome;
    std::function<void(TFParcelasPagarMateriais*)> preenche;
    // Answers to the question boxes in the order in which they appear: true is Yes, false is No.
    QList<bool> respostas;
    bool aceito;
    QStringList mensagens;
    int limpezas;
  } casos[] = {
    {"valor sem vencimento, Não: a linha é descartada",
     [](TFParcelasPagarMateriais* d) {
       linha(d, 1, "10/04/2025", 100, "DP");
       // A value and a type without due date. No drops the row and lets OK go on, so only the
       // first instalment is saved.
       linha(d, 2, "", 50, "DP");
     },
     {false}, true,
     {QString::fromUtf8("A 2ª parcela não poderá ser gravada a menos que seja informada sua data de vencimento.\r"
                        "Deseja informá-la agora?")},
     0},
    {"valor sem vencimento, Sim: o diálogo fica aberto",
     [](TFParcelasPagarMateriais* d) {
       linha(d, 1, "10/04/2025", 100, "DP");
       // Row 2 stays empty between the two, and the message still names the third row as the user
       // sees it. Yes keeps the dialog open and calls the callback once.
       linha(d, 3, "", 50, "DP");
     },
     {true}, false,
     {QString::fromUtf8("A 3ª parcela não poderá ser gravada a menos que seja informada sua data de vencimento.\r"
                        "Deseja informá-la agora?")},
     1},
    {"vencimento com valor zero",
     [](TFParcelasPagarMateriais* d) {
       linha(d, 1, "10/04/2025", 100, "DP");
       // linha does not type a zero, so the value keeps the 0 it has after BtLimpar.
       linha(d, 2, "10/05/2025", 0, "DP");
     },
     {}, false,
     {QString::fromUtf8("Informando o vencimento e/ou tipo documento. Valor da parcela não pode ser zero.")}, 0},
    {"só o tipo, com valor zero",
     [](TFParcelasPagarMateriais* d) {
       linha(d, 1, "10/04/2025", 100, "DP");
       // The compaction would silently drop a row that holds only a type, so the check of the zero
       // value has to come before it.
       linha(d, 2, "", 0, "BL");
     },
     {}, false,
     {QString::fromUtf8("Informando o vencimento e/ou tipo documento. Valor da parcela não pode ser zero.")}, 0},
    {"tipo em branco",
     [](TFParcelasPagarMateriais* d) { linha(d, 1, "10/04/2025", 100, ""); },
     {}, false, {QString::fromUtf8("Tipo de documento não pode ficar em branco.")}, 0},
    {"tipo desconhecido nas seis primeiras",
     [](TFParcelasPagarMateriais* d) {
       linha(d, 1, "10/04/2025", 100, "DP");
       // The sixth row is the last whose type OK looks up. linha leaves the code by a click, so XX
       // is still there when OK is pressed.
       linha(d, 6, "10/09/2025", 100, "XX");
     },
     {}, false, {QString::fromUtf8("Tipo de documento para NF não encontrado.")}, 0},
    {"datas repetidas: corrigidas, e o valor sem data perguntado",
     [](TFParcelasPagarMateriais* d) {
       linha(d, 1, "10/04/2025", 100, "DP");
       // Two rules in a row: the repeated date of row 2 is emptied, which turns it into a value
       // without due date, and the question about that follows. No then drops the row.
       linha(d, 2, "10/04/2025", 100, "DP");
     },
     {false}, true,
     {QString::fromUtf8("O vencimento e o tipo de documento da 2ª parcela estão iguais ao da 1ª."),
      QString::fromUtf8("A 2ª parcela não poderá ser gravada a menos que seja informada sua data de vencimento.\r"
                        "Deseja informá-la agora?")},
     0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // All cases share one fixture, so the count starts again for each.
    limpezas = 0;
    entmat::TParcelasEntMat b = bufferVazio();
    b.Vlr[11] = 7; // a mark: only a completed OK rewrites the buffer
    // Queued before the dialog opens, because the boxes appear while it is being driven.
    for (bool r : c.respostas) mensagens->responder(r);
    // Reading the messages also clears them, so the comparison below sees only those of this case.
    novasMensagens();
    const bool aceito = abre(b, [&](TFParcelasPagarMateriais* d) {
      // Clears the 7 from row 12 of the dialog. Left there, it would be a value without due date
      // and bring up its own question.
      teste::clica(d, QStringLiteral("BtLimpar"));
      c.preenche(d);
      teste::clica(d, QStringLiteral("BtOk"));
      // A refused OK leaves the dialog open, so it is closed by Sair and the buffer stays as it
      // was.
      if (d->result() != QDialog::Accepted) teste::clica(d, QStringLiteral("BtSair"));
    });
    EXPECT_EQ(aceito, c.aceito);
    EXPECT_EQ(novasMensagens(), c.mensagens);
    EXPECT_EQ(limpezas, c.limpezas);
    // Accepted, the cleared row 12 is written over the mark and gives 0; refused, the 7 is still
    // there.
    EXPECT_EQ(b.Vlr[11], c.aceito ? 0 : 7);
    // Both accepted cases drop their second row, so the same result is expected: one instalment,
    // then blank rows.
    if (c.aceito) {
      EXPECT_EQ(b.Venc[0], QStringLiteral("10/04/2025"));
      EXPECT_EQ(b.Vlr[0], 100);
      EXPECT_EQ(b.Venc[1], kBranco);
      EXPECT_EQ(b.Vlr[1], 0);
    }
  }
}

TEST_F(ParcelasPagarMateriais, TipoDesconhecidoDeixadoComEnterEAlemDaSexta)
{
  EXPECT_TRUE(abre(buffer, [&](TFParcelasPagarMateriais* d) {
    // The dates run from 10/04 for row 1 to 10/10 for row 7. Rising months keep the order and
    // repetition checks out of this test.
    for (int n = 1; n <= 7; ++n) linha(d, n, qPrintable(QStringLiteral("10/%1/2025").arg(n + 3, 2, 10, QLatin1Char('0'))), 10, "DP");
    novasMensagens();
    // The lookup made on leaving with Enter covers the seventh row too, unlike the one made by OK.
    sai(d->CodTipo(7), QStringLiteral("XX"));
    EXPECT_TRUE(d->CodTipo(7)->text().isEmpty());
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Tipo de documento para NF não encontrado.")});
    // On OK the seventh row's type is not looked up.
    digitaNoCampo(d->CodTipo(7), QStringLiteral("ZZ"));
    teste::clica(d, QStringLiteral("BtOk"));
    EXPECT_EQ(novasMensagens(), QStringList());
  }));
  // The unknown code reaches the buffer exactly as it was typed.
  EXPECT_EQ(buffer.TipoDocto[6], QStringLiteral("ZZ"));
  EXPECT_EQ(buffer.Vlr[6], 10);
}

TEST_F(ParcelasPagarMateriais, ModoCTeGravaSoOSeuBuffer)
{
  // The dialog is given this buffer instead of the fixture's, together with mode 1.
  entmat::TParcelasEntMat cte = bufferVazio();
  cte.Venc[0] = QStringLiteral("10/04/2025");
  cte.Vlr[0] = 80;
  cte.TipoDocto[0] = QStringLiteral("DP");
  // A copy of the fixture's buffer, to show that a run in mode 1 leaves it alone.
  const entmat::TParcelasEntMat entrada = buffer;
  EXPECT_TRUE(abre(cte, [&](TFParcelasPagarMateriais* d) {
    EXPECT_EQ(d->Modo(), 1);
    EXPECT_EQ(d->Vlr(1)->Value(), 80);
    // The filled first row has already opened the second, so linha can type into it directly.
    linha(d, 2, "10/05/2025", 20, "BL");
    teste::clica(d, QStringLiteral("BtOk"));
  }, 1));
  EXPECT_EQ(cte.Vlr[1], 20);
  EXPECT_EQ(cte.TipoDocto[1], QStringLiteral("BL"));
  EXPECT_EQ(buffer.Vlr, entrada.Vlr);
  EXPECT_EQ(buffer.Venc, entrada.Venc);
}

TEST_F(ParcelasPagarMateriais, PeloTeclado)
{
  EXPECT_TRUE(abre(buffer, [&](TFParcelasPagarMateriais* d) {
    novasMensagens();
    digitaNoCampo(d->Venc(1), QStringLiteral("10/04/2025"));
    tecla(Qt::Key_Return); // leaving the date opens the next row
    // Enter goes through a row in the order due date, value, type code, type list.
    EXPECT_EQ(foco(), d->Vlr(1));
    EXPECT_TRUE(d->Venc(2)->isEnabled());
    digitaNoCampo(d->Vlr(1), QStringLiteral("100"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), d->CodTipo(1));
    digitaNoCampo(d->CodTipo(1), QStringLiteral("dp")); // upper case as typed
    EXPECT_EQ(d->CodTipo(1)->text(), QStringLiteral("DP"));
    digitaNoCampo(d->CodTipo(1), QStringLiteral("XY"));
    tecla(Qt::Key_Return); // an unknown code left with Enter
    // The focus stays on the refused code, which is emptied, so the next one can be typed straight
    // away.
    EXPECT_EQ(foco(), d->CodTipo(1));
    EXPECT_TRUE(d->CodTipo(1)->text().isEmpty());
    digitaNoCampo(d->CodTipo(1), QStringLiteral("DP"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), d->MostraTipoDoc(1));
    // A known code left with Enter also selects its row in the list.
    EXPECT_EQ(d->MostraTipoDoc(1)->KeyValue().toString(), QStringLiteral("DP"));
    // Only XY brings up a box; both codes typed as DP pass without one.
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Tipo de documento para NF não encontrado.")});
    teste::clica(d, QStringLiteral("BtOk"));
  }));
  EXPECT_EQ(buffer.Venc[0], QStringLiteral("10/04/2025"));
  EXPECT_EQ(buffer.TipoDocto[0], QStringLiteral("DP"));
}

TEST_F(ParcelasPagarMateriais, CabeNaTelaPequena)
{
  abre(buffer, [&](TFParcelasPagarMateriais* d) {
    // frameGeometry includes the title bar and borders, so the whole window has to fit a screen of
    // 1366 x 768.
    EXPECT_LE(d->frameGeometry().width(), 1366);
    EXPECT_LE(d->frameGeometry().height(), 768);
    EXPECT_EQ(teste::problemasDeLayout(d), QStringList());
    teste::clica(d, QStringLiteral("BtSair"));
  });
}

// The dialog as its user reaches it: "F12" of a new entry without term, then
// only keys, typed text and clicks. Each step gives the rows open (all four
// controls enabled), the messages shown, the focused control and the total;
// a step on the entry window gives what the entry then holds.
class ParcelasPeloUsuario : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    // NF and DP are the only types here, and the empty PARAMAT means that no default type fills in
    // the codes.
    for (const char* s : {"delete from TIPODOC", "insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('NF', 'NOTA')",
                          "insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('DP', 'DUPLICATA')",
                          "delete from PARAMAT"})
      executar(QString::fromUtf8(s));
    // The window is opened last, when the tables already hold what the steps expect.
    abreEntrada();
  }
  // Unlike digitaNoCampo it does not click: the caller gives the field the focus first and passes
  // dates already without slashes.
  static void digitaNo(QWidget* campo, const QString& texto)
  {
    // The whole text selected as a user does it (a numeric edit has no Ctrl+A).
    QTest::keyClick(campo, Qt::Key_Home);
    QTest::keyClick(campo, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(campo, texto);
    processa();
  }
  // A key on the control focused in the window `janela` (the dialog while it is shown).
  void aperta(int codigo, QWidget* janela = nullptr)
  {
    // The key goes to the focused control if it belongs to `janela`, otherwise to the control that
    // this window last had focused, or to the window itself. Without `janela`, some control must
    // have the focus.
    QWidget* alvo = QApplication::focusWidget();
    if (janela && (!alvo || alvo->window() != janela)) alvo = janela->focusWidget() ? janela->focusWidget() : janela;
    QTest::keyClick(alvo, Qt::Key(codigo));
    processa();
  }
  static void clicaEm(QWidget* campo)
  {
    QTest::mouseClick(campo, Qt::LeftButton);
    processa();
  }
};

TEST_F(ParcelasPeloUsuario, EstadosPeloUsuario)
{
  teste::clica(e()->botao("BtInc"));
  processa();
  novasMensagens();
  EXPECT_EQ(e()->botao("BtParcelas")->text(), QStringLiteral("F12"));
  EXPECT_EQ(e()->botao("BtParcelas")->toolTip(), QStringLiteral("Informar parcelas"));
  // CodPrazo is left blank on purpose, since a typed term makes F12 refuse. The issue date is
  // 01/12/2026, against which the due dates below are checked.
  for (const auto& [n, t] : {std::pair{"CodOper", "001"}, {"CodFornec", "000012"}, {"NumeroNf", "000000555"},
                             {"Dt_Emissao", "01122026"}}) {
    QLineEdit* c = e()->edit(QString::fromLatin1(n));
    c->setFocus(Qt::MouseFocusReason);
    digitaNo(c, QString::fromLatin1(t));
  }
  EXPECT_TRUE(teste::podeClicar(e()->botao("BtParcelas")));

  // Set by the executor while a dialog is open. The steps and the short lambdas below hold it by
  // reference, so they can be written before any dialog exists and work on the one then open.
  TFParcelasPagarMateriais* d = nullptr;
  const auto v = [&](int n) { return d->Venc(n); };
  const auto vl = [&](int n) { return d->Vlr(n); };
  const auto tp = [&](int n) { return d->CodTipo(n); };
  const QString semVenc = QString::fromUtf8("A 3ª parcela não poderá ser gravada a menos que seja informada sua data de "
                                            "vencimento.\rDeseja informá-la agora?");
  // One step of the session. The steps are not independent: each starts from what the one before
  // it left.
  struct TPasso {
    const char* nome;
    bool naJanela; // a gesture on the entry window (it opens the dialog)
    std::function<void()> gesto;
    // Must be empty for a step that closes the dialog, because no rows are compared after that.
    QStringList linhas;     // rows open in the dialog
    QStringList mensagens;  // boxes shown by the step
    // A function and not a pointer, as the control exists only once the dialog is open. Empty
    // means that the focus is not checked.
    std::function<QWidget*()> foco;
    // Compared only while the dialog is visible, so in the steps that close it or act on the entry
    // window the number has no effect.
    double total;
    std::function<void()> confere; // what else the step leaves
    QList<bool> respostas;
  };
  // The first three instalments of the entry as text: the two typed and the blank one after them.
  const auto parcelas = [&] {
    QStringList r;
    for (int i = 0; i < 3; ++i)
      r << QStringLiteral("%1|%2|%3").arg(e()->Parcelas().Venc[i]).arg(e()->Parcelas().Vlr[i]).arg(e()->Parcelas().TipoDocto[i]);
    return r;
  };
  // What the first OK saves. The later visits end with Esc or Sair, so the entry must go on
  // holding exactly this.
  const QStringList gravadas{"10/12/2026|400|NF", "20/12/2026|600|NF", "  /  /    |0|"};
  // A step on the entry window opens the dialog, and the dialog steps after it run inside its
  // gesture. Its own check therefore comes last, when the dialog has closed, which is why the
  // first F12 step already expects the saved instalments.
  const TPasso passos[] = {
    {"F12: a new entry opens the first row only", true, [&] { aperta(Qt::Key_F12, e()); }, {}, {}, {}, 0,
     [&] {
       EXPECT_EQ(parcelas(), gravadas);
       // After the dialog closes, the focus is expected on the field Serie.
       EXPECT_EQ(e()->focusWidget(), e()->edit("Serie"));
     }},
    {"aberto", false, [] {}, {"1"}, {}, [&] { return v(1); }, 0,
     [&] {
       EXPECT_EQ(d->windowTitle(), QStringLiteral("Contas a Pagar da NF"));
       for (const char* b : {"BtOk", "BtSair", "BtLimpar"})
         EXPECT_TRUE(teste::podeClicar(d->findChild<QPushButton*>(QString::fromLatin1(b)))) << b;
       // The total is only worked out from the rows, never typed.
       EXPECT_TRUE(d->findChild<TNumEdit*>(QStringLiteral("TotalParcelas"))->isReadOnly());
     }},
    {"vencimento digitado e Enter: a linha 2 abre", false, [&] { digitaNo(v(1), "10122026"); aperta(Qt::Key_Return); },
     {"1", "2"}, {}, [&] { return vl(1); }, 0, [&] { EXPECT_EQ(v(1)->text(), QStringLiteral("10/12/2026")); }},
    {"valor: só dígitos e separadores", false, [&] { digitaNo(vl(1), "-4x00"); aperta(Qt::Key_Return); }, {"1", "2"},
     {}, [&] { return tp(1); }, 400, [&] { EXPECT_EQ(vl(1)->Value(), 400); }},
    {"tipo em minúsculas, Enter", false, [&] { digitaNo(tp(1), "nf"); aperta(Qt::Key_Return); }, {"1", "2"}, {},
     [&] { return d->MostraTipoDoc(1); }, 400,
     [&] {
       // The code typed as "nf" is put in upper case and found in the list.
       EXPECT_EQ(tp(1)->text(), QStringLiteral("NF"));
       EXPECT_EQ(d->MostraTipoDoc(1)->KeyValue().toString(), QStringLiteral("NF"));
     }},
    {"tipo desconhecido deixado com Enter", false,
     [&] {
       // The focus is on the list after the step before, so the code has to be clicked again.
       clicaEm(tp(1));
       digitaNo(tp(1), "XX");
       aperta(Qt::Key_Return);
     },
     {"1", "2"}, {QString::fromUtf8("Tipo de documento para NF não encontrado.")}, [&] { return tp(1); }, 400,
     [&] { EXPECT_TRUE(tp(1)->text().isEmpty()); }},
    {"o tipo de novo, e a lista deixada com Enter", false,
     [&] {
       // No click is needed here: the refused code kept the focus. The first Enter goes to the
       // list, the second on to the due date of row 2.
       digitaNo(tp(1), "NF");
       aperta(Qt::Key_Return);
       aperta(Qt::Key_Return);
     },
     {"1", "2"}, {}, [&] { return v(2); }, 400, {}},
    {"vencimento antes da emissão: esvaziado, a linha 3 abre", false,
     [&] {
       // 01/11/2026 is before the issue date of 01/12/2026. The date is emptied and keeps the
       // focus, yet row 3 opens, unlike after an invalid date.
       digitaNo(v(2), "01112026");
       aperta(Qt::Key_Return);
     },
     {"1", "2", "3"}, {QString::fromUtf8("Data de vencimento não pode ser menor que data de emissão da NF.")},
     [&] { return v(2); }, 400, [&] { EXPECT_EQ(v(2)->displayText(), kBranco); }},
    {"segunda parcela completa", false,
     [&] {
       // The focus is still on this date after the refusal. With 600 in the second row the total
       // becomes 400 + 600 = 1000.
       digitaNo(v(2), "20122026");
       aperta(Qt::Key_Return);
       digitaNo(vl(2), "600");
       aperta(Qt::Key_Return);
       digitaNo(tp(2), "NF");
       aperta(Qt::Key_Return);
     },
     {"1", "2", "3"}, {}, [&] { return d->MostraTipoDoc(2); }, 1000, {}},
    {"seta para cima volta ao controle anterior", false, [&] { aperta(Qt::Key_Up); }, {"1", "2", "3"}, {},
     [&] { return tp(2); }, 1000, {}},
    {"valor sem vencimento na linha 3, Ok, Sim: o diálogo fica", false,
     [&] {
       clicaEm(vl(3));
       // Only a value, without date or type: the total rises to 1050, and OK has to ask about the
       // missing due date. Yes takes the focus to that date.
       digitaNo(vl(3), "50");
       teste::clica(d->findChild<QPushButton*>(QStringLiteral("BtOk")));
     },
     {"1", "2", "3"}, {semVenc}, [&] { return v(3); }, 1050,
     [&] { EXPECT_TRUE(d->isVisible()); }, {true}},
    {"o valor zerado, Ok grava", false,
     [&] {
       clicaEm(vl(3));
       // With the value back at 0 the third row is empty again, so OK finds nothing to ask and
       // saves the two instalments.
       digitaNo(vl(3), "0");
       teste::clica(d->findChild<QPushButton*>(QStringLiteral("BtOk")));
     },
     {}, {}, {}, 1000, [&] { EXPECT_EQ(d->result(), QDialog::Accepted); }},
    {"F12 outra vez: as duas parcelas e a seguinte abertas", true, [&] { aperta(Qt::Key_F12, e()); }, {}, {}, {}, 0,
     [&] { EXPECT_EQ(parcelas(), gravadas); }},
    {"reaberto", false, [] {}, {"1", "2", "3"}, {}, [&] { return v(1); }, 1000,
     [&] { EXPECT_EQ(v(2)->text(), QStringLiteral("20/12/2026")); }},
    {"Esc depois de editar: o buffer fica", false,
     [&] {
       clicaEm(vl(1));
       // Esc empties the edit and closes the dialog. That the 400 is still saved is checked by the
       // F12 step that opened this dialog.
       digitaNo(vl(1), "999");
       aperta(Qt::Key_Escape);
     },
     {}, {}, {}, 0, [&] { EXPECT_EQ(vl(1)->Value(), 0); }},
    {"F12 e Limpar, depois Sair: o buffer fica", true, [&] { aperta(Qt::Key_F12, e()); }, {}, {}, {}, 0,
     [&] { EXPECT_EQ(parcelas(), gravadas); }},
    {"Limpar fecha as linhas seguintes", false,
     [&] { teste::clica(d->findChild<QPushButton*>(QStringLiteral("BtLimpar"))); }, {"1"}, {}, [&] { return v(1); }, 0,
     [&] { EXPECT_EQ(v(1)->displayText(), kBranco); }},
    {"Sair", false, [&] { teste::clica(d->findChild<QPushButton*>(QStringLiteral("BtSair"))); }, {}, {}, {}, 0,
     [&] { EXPECT_EQ(d->result(), QDialog::Rejected); }},
    {"com prazo, F12 recusa", true,
     [&] {
       // A term rules out separate instalments, so this click shows a box and opens no dialog.
       e()->edit("CodPrazo")->setFocus(Qt::MouseFocusReason);
       digitaNo(e()->edit("CodPrazo"), "090");
       teste::clica(e()->botao("BtParcelas"));
     },
     {}, {QString::fromUtf8("Código do prazo informado! \rVocê não pode informar parcelas avulsas!")}, {}, 0,
     [&] {
       // The focus goes back to the term, the field that caused the refusal.
       EXPECT_EQ(e()->focusWidget(), e()->edit("CodPrazo"));
       EXPECT_EQ(parcelas(), gravadas);
     }},
  };
  const size_t total = std::size(passos);
  // Shared by the loop below and the executor: whichever runs a step moves it on, so no step runs
  // twice.
  size_t i = 0;
  int aberturas = 0;
  const auto executa = [&](const TPasso& p) {
    SCOPED_TRACE(p.nome);
    // Answers and the clearing of old messages must come before the gesture, since the boxes
    // appear while it runs.
    for (bool r : p.respostas) mensagens->responder(r);
    novasMensagens();
    p.gesto();
    EXPECT_EQ(novasMensagens(), p.mensagens);
    // A step may close the dialog, and then only its messages and its own check count.
    if (!p.naJanela && d && d->isVisible()) {
      QStringList abertas;
      for (int n = 1; n <= 12; ++n)
        if (d->Venc(n)->isEnabled() && d->Vlr(n)->isEnabled() && d->CodTipo(n)->isEnabled() &&
            d->MostraTipoDoc(n)->isEnabled())
          abertas << QString::number(n);
        else
          EXPECT_FALSE(d->Venc(n)->isEnabled() || d->Vlr(n)->isEnabled() || d->CodTipo(n)->isEnabled()) << n;
      // The loop above also fails a closed row that still has its due date, value or type code
      // enabled.
      EXPECT_EQ(abertas, p.linhas);
      if (p.foco) EXPECT_EQ(foco(), p.foco());
      EXPECT_DOUBLE_EQ(d->findChild<TNumEdit*>(QStringLiteral("TotalParcelas"))->Value(), p.total);
    } else if (!p.naJanela) {
      // The step closed the dialog, or it was never opened, so a step that expects open rows fails
      // here.
      EXPECT_TRUE(p.linhas.isEmpty());
    }
    if (p.confere) p.confere();
  };
  TExecutorModal::setExecutor([&](QDialog* dialogo) {
    d = qobject_cast<TFParcelasPagarMateriais*>(dialogo);
    // Any other window is reported and closed as rejected. The failure is only added, since this
    // lambda must still return a result.
    if (!d) {
      ADD_FAILURE() << "janela inesperada: " << dialogo->metaObject()->className();
      return int(QDialog::Rejected);
    }
    ++aberturas;
    mostra(d);
    processa();
    // Runs the dialog steps up to the next one on the entry window, or until a step closes the
    // dialog. The steps left then belong to the next opening.
    while (i < total && !passos[i].naJanela) {
      executa(passos[i++]);
      if (!d->isVisible()) break;
    }
    return d->result();
  });
  while (i < total) {
    // The index moves on before the gesture runs, so the executor starts at the first dialog step
    // after this one.
    const TPasso& p = passos[i++];
    EXPECT_TRUE(p.naJanela) << p.nome;
    // A dialog step can get here only if its dialog closed too early or did not open. It is
    // reported and passed over, so the loop still ends.
    if (!p.naJanela) continue;
    // The gesture returns once the dialog it opened was closed.
    executa(p);
    // The pointer belongs to the dialog just closed, and the next step must not use it.
    d = nullptr;
  }
  // The three F12 presses each open the dialog; the last click, with a term typed, does not.
  EXPECT_EQ(aberturas, 3);
  // The executor refers to locals of this test, so it is removed before they go.
  TExecutorModal::setExecutor({});
}

} // namespace
