// The customer register's satellites driven offscreen on a real database:
// the product groups of the customer, its photos (stepping, adding, deleting,
// viewing through the desktop), the import of a supplier into the register,
// and the printout "Relatório de Cliente".
#include "UCadClieTeste.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "UVerificaLayout.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UDocumentos.h"
#include "parties/clientes/fotos/UFCadClieFoto.h"
#include "parties/clientes/fotos/UFotosClienteDao.h"
#include "parties/clientes/importacao/UFImportFornec.h"
#include "parties/clientes/relatorio/URelatorioCliente.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "registers/parametros/UFDlgListaGruProd.h"
#include "reporting/textprint/UPrintFast.h"
#include <QAbstractItemView>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The bytes of a small picture in a format.
QByteArray imagemSatCadClie(const char* formato)
{
  // The picture is encoded in memory in the format asked for, so a test can pair any bytes with
  // any file name, such as PNG data under the name foto.jpg.
  QImage imagem(4, 3, QImage::Format_RGB32);
  imagem.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  imagem.save(&buffer, formato);
  return bytes;
}

// Fixture for the windows opened from the customer register. Such a window is modal, so a test
// first installs an executor or a file answer in TExecutorModal and only then clicks the button:
// the executor receives the dialog, drives it and returns its result. Rows are prepared straight
// in the database, and the outcome is read back from there as well as from the controls.
class SatelitesCadClie : public CadastroCliente {
protected:
  void TearDown() override
  {
    // Disarmed before the base class cleans up, because a test left early by an ASSERT may still
    // have a failure armed, which would then strike a command that has nothing to do with it.
    TInjecaoFalhas::desarmar();
    CadastroCliente::TearDown();
  }
  void cliente(const char* codigo, const char* nome)
  {
    // The values are put into the text of the statement, so a code or name given here must not
    // contain a quote. Both go into a single arg call, which replaces the two markers in one pass.
    executar(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('%1', '%2')")
               .arg(QString::fromLatin1(codigo), QString::fromLatin1(nome)));
  }
  void foto(const char* codigo, int sequencia)
  {
    // The photo is inserted in a transaction of its own, confirmed before returning, so that other
    // transactions can find it.
    TConexaoBanco* cn = conexao();
    TTransacao t(cn);
    TConsulta q(cn);
    q.setSQL("insert into FOTOCLIENTE (CODCLIENTE, SEQUENCIA, FOTO) values (:C, :S, :F)");
    q.ParamByName("C").setAsString(QString::fromLatin1(codigo));
    q.ParamByName("S").setAsInteger(sequencia);
    // Photos prepared here are BMP data. Tests rely on this: the viewed file is expected to end in
    // .bmp, and a JPEG added later can be told apart from these.
    q.ParamByName("F").setAsBlob(imagemSatCadClie("BMP"));
    q.ExecSQL();
    t.confirmar();
  }
  QString sequencias(const char* codigo)
  {
    // The rows are ordered in the inner select because list() joins them as they arrive. Photos 1,
    // 2 and 5 give "1,2,5"; a customer without photos gives an empty text.
    return valor(QStringLiteral("select list(SEQUENCIA, ',') from (select SEQUENCIA from FOTOCLIENTE where CODCLIENTE "
                                "= '%1' order by SEQUENCIA)")
                   .arg(QString::fromLatin1(codigo)))
      .toString();
  }
  // The customer typed in an operation ("A" or "C").
  void escolhe(const char* botao, const char* codigo)
  {
    // The operation comes first, then the code. The key press at the end names no widget, so the
    // focus has to be on the code by then. The code may be typed short: "21" becomes 00000021.
    bt(botao)->click();
    u()->CodCliente->setFocus();
    u()->CodCliente->setText(QString::fromLatin1(codigo));
    tecla(Qt::Key_Return, "\r");
  }
  // A file of this test's folder holding the bytes.
  QString arquivo(const QString& nome, const QByteArray& bytes)
  {
    // A file of the same name is overwritten. The bytes are complete on disk when the path is
    // returned, since the QFile closes as it goes out of scope.
    const QString caminho = QDir::current().filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return caminho;
  }
  // The photo window of the register's button, driven by `age`.
  void fotos(const std::function<void(TFCadClieFoto*)>& age)
  {
    // Counts the windows opened. Without it, a button that opened nothing would let the test pass,
    // as the expectations inside `age` would not run.
    int abertas = 0;
    TExecutorModal::setExecutor([&](QDialog* d) {
      auto* f = qobject_cast<TFCadClieFoto*>(d);
      EXPECT_NE(f, nullptr);
      // An ASSERT cannot be used here, as it returns no value and this function must return the
      // dialog's result; hence the EXPECT above followed by a plain return.
      if (!f) return int(QDialog::Rejected);
      ++abertas;
      // The window is shown and its events processed before `age` runs, because the checks on
      // visibility, focus and keys need it on the screen.
      f->show();
      processa();
      age(f);
      return int(QDialog::Accepted);
    });
    u()->BtIncluirFoto->click();
    EXPECT_EQ(abertas, 1);
  }
  static QPushButton* botao(QWidget* w, const char* nome) { return w->findChild<QPushButton*>(QString::fromLatin1(nome)); }
  static QString indice(TFCadClieFoto* f) { return f->findChild<QLabel*>("pnlIndice")->text(); }
  // A file chosen in the dialog of "Inclusão".
  static void escolheArquivo(TFCadClieFoto* f, const QString& caminho)
  {
    // The answer is installed before the click that asks for the file. It holds its own copy of
    // the path, so it stays valid after this function has returned.
    TExecutorModal::setArquivoAbrir([caminho](const QString&) { return caminho; });
    botao(f, "btnIncluir")->click();
  }
};

// ---- product groups ---------------------------------------------------------

TEST_F(SatelitesCadClie, GruposDoClienteEscolhidosEMostrados)
{
  // Both markers are replaced by the same argument: group 001 is described as G001.
  for (const char* g : {"001", "003", "005"})
    executar(QStringLiteral("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('%1', 'G%1')").arg(g));
  executar("insert into CLIENTE (CODCLIENTE, NOME, GRUPOSPRODUTO) values ('00000010', 'ANA', '001/005')");
  abreClie();
  // No customer is chosen yet, so there are no groups to edit. The button becomes available once
  // one is loaded for alteration.
  EXPECT_FALSE(u()->btGruProd->isEnabled());
  escolhe("BtAlt", "10");
  ASSERT_EQ(u()->Nome->text(), "ANA");
  EXPECT_EQ(j()->GruposProdutoCliente(), "001/005");
  ASSERT_TRUE(u()->btGruProd->isEnabled());
  TExecutorModal::setExecutor([](QDialog* d) {
    auto* g = qobject_cast<TFDlgListaGruProd*>(d);
    EXPECT_NE(g, nullptr);
    if (!g) return int(QDialog::Rejected);
    g->show();
    for (const int linha : {0, 1}) teste::duploClique(g->findChild<QAbstractItemView*>("GridGrupos"), linha);  // 001 off, 003 on
    teste::clica(g, "btOk");
    // The result is the one the window set when "btOk" was clicked, not a fixed value, so a window
    // that failed to accept would leave the register's list as it was.
    return g->result();
  });
  u()->btGruProd->click();
  // Taking 001 out of "001/005" leaves "005", and 003 is added after it. The list keeps the order
  // of choice, not that of the codes.
  EXPECT_EQ(j()->GruposProdutoCliente(), "005/003");
  // The answer Yes is prepared before the click, because cancelling asks for confirmation.
  // Afterwards the groups held in memory must be empty, so that they do not pass to the next
  // customer.
  mensagens->responder(true);
  bt("BtCancelar")->click();
  EXPECT_EQ(j()->GruposProdutoCliente(), "");
}

// ---- photos -------------------------------------------------------------------

TEST_F(SatelitesCadClie, FotosPassoAPassoENumeracao)
{
  cliente("00000020", "BIA");
  cliente("00000021", "SEM FOTOS");
  // The gap in the numbers separates position from sequence: the third photo has the sequence 5,
  // and the next one added must be 6, not 3 or 4.
  for (int s : {1, 2, 5}) foto("00000020", s);
  abreClie();
  escolhe("BtAlt", "21");
  fotos([&](TFCadClieFoto* f) {
    EXPECT_EQ(f->windowTitle(), "Cadastro de Fotos do Cliente");
    EXPECT_EQ(f->findChild<QLineEdit*>("edtCodCliente")->text(), "00000021");
    EXPECT_EQ(indice(f), "0 / 0");
    EXPECT_FALSE(f->TemImagem());
    EXPECT_FALSE(botao(f, "btnAnterior")->isEnabled());
    EXPECT_FALSE(botao(f, "btnProximo")->isEnabled());
    // Without a photo the button gives its message, while F4 below gets as far as the question.
    // Answering Yes to that question must still leave "0 / 0".
    botao(f, "btnExcluir")->click();
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Este cliente não possui imagem cadastrada."));
    // F4 with the focus elsewhere asks, and deletes nothing.
    mensagens->responder(true);
    botao(f, "btnSair")->setFocus();
    teclaEm(botao(f, "btnSair"), Qt::Key_F4);
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Confirma exclusão?"));
    // A warning that asks with Sim and Não.
    EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Alerta);
    EXPECT_EQ(mensagens->caixas().last().botoes, TBotoesMensagem::SimNao);
    EXPECT_EQ(indice(f), "0 / 0");
  });
  // The register is still altering customer 21; that operation is cancelled before customer 20 is
  // chosen.
  mensagens->responder(true);
  bt("BtCancelar")->click();

  escolhe("BtAlt", "20");
  // The suffix is in capitals on purpose: the check of the file's name must not depend on case.
  const QString jpeg = arquivo("retrato.JPG", imagemSatCadClie("JPG"));
  fotos([&](TFCadClieFoto* f) {
    EXPECT_EQ(indice(f), "1 / 3");
    // Stepping goes round: back from the first photo leads to the last, and forward from the last
    // leads to the first.
    botao(f, "btnAnterior")->click();
    EXPECT_EQ(indice(f), "3 / 3");
    // The position is 3 while the number stored is 5, so the index counts the photos and does not
    // show their sequence.
    EXPECT_EQ(f->SequenciaFoto(), 5);
    botao(f, "btnProximo")->click();
    EXPECT_EQ(indice(f), "1 / 3");
    botao(f, "btnProximo")->click();
    EXPECT_EQ(indice(f), "2 / 3");

    escolheArquivo(f, jpeg);
    // While a chosen file waits to be saved, adding, deleting, stepping and leaving are all
    // blocked, so the pending picture can only be viewed, saved or cancelled.
    EXPECT_EQ(habilitados({"btnIncluir", "btnExcluir", "btnAnterior", "btnProximo", "btnSair", "btnVisualizar",
                           "btnGravar", "btnCancelar"}),
              QStringList({"btnVisualizar", "btnGravar", "btnCancelar"}));
    botao(f, "btnGravar")->click();
    // After saving, the window returns to the first photo, not to the one just added.
    EXPECT_EQ(indice(f), "1 / 4");
    EXPECT_TRUE(botao(f, "btnIncluir")->isEnabled());
  });
  // The new number is the highest one plus one: 5 gives 6, and the gap at 3 and 4 is not filled.
  EXPECT_EQ(sequencias("00000020"), "1,2,5,6");
  // The bytes stored are those of the file: JPEG data.
  EXPECT_EQ(FExtensaoFoto(TFotosClienteDao(conexao()).FLista("00000020").value(3).foto), "jpg");

  // Every photo deleted: the next one is number 1.
  fotos([&](TFCadClieFoto* f) {
    // Four photos, four deletions. Each deletion asks, so an answer is prepared for each click.
    for (int i = 0; i < 4; ++i) {
      mensagens->responder(true);
      botao(f, "btnExcluir")->click();
    }
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Imagem excluída com sucesso!"));
    EXPECT_EQ(indice(f), "0 / 0");
    escolheArquivo(f, jpeg);
    botao(f, "btnGravar")->click();
  });
  // With no photo left there is no highest number to continue from, and the numbering starts
  // again.
  EXPECT_EQ(sequencias("00000020"), "1");
}

// A file is accepted only when both its suffix and its content are allowed. The cases break one at
// a time: PNG data named foto.jpg fails by its content, JPEG data named foto.jpg.png by its last
// suffix, and a name without a suffix fails even with good data.
TEST_F(SatelitesCadClie, SoArquivosJpegEBitmap)
{
  cliente("00000030", "CAIO");
  abreClie();
  escolhe("BtAlt", "30");
  struct Caso {
    const char* nome;
    const char* formato;
    bool aceito;
  } casos[] = {
    {"foto.png", "PNG", false},
    {"foto.jpg", "PNG", false},   // a PNG under a JPEG name
    {"foto.pg", "JPG", false},    // a suffix that only occurs inside the allowed ones
    {"foto.all", "BMP", false},
    {"foto.jpg.png", "JPG", false},
    {"foto", "JPG", false},
    {"foto.jpeg", "JPG", true},
    {"FOTO.BMP", "BMP", true},
  };
  fotos([&](TFCadClieFoto* f) {
    for (const Caso& c : casos) {
      // Discards the messages so far, so that the next call returns only what choosing this file
      // produced.
      novasMensagens();
      escolheArquivo(f, arquivo(QString::fromLatin1(c.nome), imagemSatCadClie(c.formato)));
      EXPECT_EQ(novasMensagens(), c.aceito ? QStringList() : QStringList{QString::fromUtf8("Formato de arquivo inválido.")})
        << c.nome;
      // A refused file must leave nothing to save, so the state of "btnGravar" follows the
      // acceptance.
      EXPECT_EQ(botao(f, "btnGravar")->isEnabled(), c.aceito) << c.nome;
      if (c.aceito) {
        // An accepted file has to be cancelled before the next case, because "btnIncluir" stays
        // disabled while a picture is pending.
        mensagens->responder(true);
        botao(f, "btnCancelar")->click();
        EXPECT_EQ(ultimaMensagem(), "Deseja cancelar o cadastro da imagem?");
        EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Alerta);
        EXPECT_EQ(mensagens->caixas().last().botoes, TBotoesMensagem::SimNao);
      }
    }
  });
  // Each accepted file was cancelled and the others were refused, so no row may exist.
  EXPECT_EQ(contagem("select count(*) from FOTOCLIENTE"), 0);
}

// The buttons follow the register's operation and the user's level for it:
// browsing, a file chosen for "Inclusão", "Cancelar" answered Yes, and Esc
// with nothing to cancel closing the window.
TEST_F(SatelitesCadClie, EstadosPorNivelEOperacao)
{
  cliente("00000040", "DAVI");
  foto("00000040", 1);
  foto("00000040", 2);
  const QString jpeg = arquivo("estado.jpg", imagemSatCadClie("JPG"));
  // The lists below keep this order, because the buttons found are collected in it and compared as
  // ordered lists.
  const QStringList botoes{"btnIncluir", "btnExcluir", "btnGravar", "btnCancelar", "btnVisualizar",
                           "btnAnterior", "btnProximo", "btnSair", "btnAjuda"};
  const QStringList consulta{"btnVisualizar", "btnAnterior", "btnProximo", "btnSair", "btnAjuda"};
  const QStringList escolhendo{"btnGravar", "btnCancelar", "btnVisualizar", "btnAjuda"};
  // Browsing offers the same five buttons at every level tried. In alteration, level 3 may add and
  // delete, while level 2 may only add.
  struct Caso {
    const char* nivel;
    const char* operacao;
    QStringList navegando;
  } casos[] = {
    {"3", "BtCons", consulta},
    {"2", "BtCons", consulta},
    {"1", "BtCons", consulta},
    {"3", "BtAlt", QStringList{"btnIncluir", "btnExcluir"} + consulta},
    {"2", "BtAlt", QStringList{"btnIncluir"} + consulta},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nivel) + " " + c.operacao);
    // The level is set before the register opens, and the register is closed at the end of each
    // round, so each case opens it under its own level.
    nivel = QString::fromLatin1(c.nivel);
    abreClie();
    escolhe(c.operacao, "40");
    ASSERT_EQ(u()->Nome->text(), "DAVI");
    fotos([&](TFCadClieFoto* f) {
      // A button counts only when it is both visible and enabled, so the test does not depend on
      // whether the window hides or disables what the user may not use.
      auto alcancaveis = [&] {
        QStringList r;
        for (const QString& n : botoes)
          if (auto* b = f->findChild<QPushButton*>(n); b && b->isVisible() && b->isEnabled()) r << n;
        return r;
      };
      mostra(f);
      EXPECT_EQ(indice(f), "1 / 2");
      EXPECT_EQ(alcancaveis(), c.navegando);
      // F2 acts only when "Inclusão" is enabled.
      TExecutorModal::setArquivoAbrir([&jpeg](const QString&) { return jpeg; });
      botao(f, "btnSair")->setFocus();
      teclaEm(botao(f, "btnSair"), Qt::Key_F2);
      const bool inclui = c.navegando.contains("btnIncluir");
      EXPECT_EQ(alcancaveis(), inclui ? escolhendo : c.navegando);
      if (inclui) {
        mensagens->responder(true);
        // Esc goes to whichever control has the focus now, since "btnSair", which had it before,
        // is disabled once a file is pending.
        teclaEm(f->focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(ultimaMensagem(), "Deseja cancelar o cadastro da imagem?");
        // The first Esc only drops the pending picture: the buttons and the position return to
        // what they were and the window stays open.
        EXPECT_EQ(alcancaveis(), c.navegando);
        EXPECT_EQ(indice(f), "1 / 2");
      }
      // Nothing to cancel: Esc leaves the window.
      botao(f, "btnSair")->setFocus();
      teclaEm(botao(f, "btnSair"), Qt::Key_Escape);
      EXPECT_FALSE(f->isVisible());
    });
    fecha();
  }
  // Files were chosen in the alteration cases but never saved, so only the two prepared photos
  // remain.
  EXPECT_EQ(sequencias("00000040"), "1,2");
}

// Viewing writes the photo into a folder of this user, named by the program
// after what the bytes are, and hands the desktop a file address.
TEST_F(SatelitesCadClie, VisualizarPorArquivoTemporarioSeguro)
{
  // The code contains path characters on purpose. The name expected below, foto-1.bmp, is built
  // from the sequence 1 and the BMP data, with nothing of the code in it.
  cliente("../x/00", "EVA");
  foto("../x/00", 1);
  TReceptorUrl receptor;
  // Addresses of the scheme "file" now go to the slot "abrir" of the receptor, so the test can
  // read the address and no desktop program is started.
  QDesktopServices::setUrlHandler("file", &receptor, "abrir");
  TFCadClieFoto f;
  // The window is a local variable; deleting itself on close would destroy it a second time at the
  // end of the test.
  f.setAttribute(Qt::WA_DeleteOnClose, false);
  f.setCliente("../x/00", "EVA", "C");
  f.show();
  processa();
  ASSERT_TRUE(f.TemImagem());
  f.VisualizarImagem();
  // Removed before the ASSERT below, which could leave the test while the handler still pointed to
  // the local receptor.
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(receptor.abertas.size(), 1);
  const QUrl url = receptor.abertas.value(0);
  EXPECT_TRUE(url.isLocalFile());
  const QFileInfo arquivo(url.toLocalFile());
  EXPECT_EQ(arquivo.fileName(), "foto-1.bmp");
  EXPECT_TRUE(arquivo.exists());
  EXPECT_EQ(arquivo.absolutePath(), QFileInfo(f.ArquivoTemp()).absolutePath());
  EXPECT_TRUE(arquivo.absolutePath().startsWith(QDir::tempPath()));
  // The folder holding the photo gives no read permission to the group or to other users of the
  // machine.
  EXPECT_EQ(QFile(arquivo.absolutePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
  // Leaving the window also removes the temporary file, so the photo does not stay on disk after
  // use.
  f.Sair();
  EXPECT_FALSE(QFile::exists(arquivo.absoluteFilePath()));

  // Without a photo nothing is written nor opened.
  f.setCliente("00000099", "", "C");
  // The new customer is queried explicitly, so that the photo of the previous one is no longer
  // held when viewing is asked for.
  f.ConsultarImagem();
  novasMensagens();
  f.VisualizarImagem();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(
                                "O cliente selecionado não possui imagem cadastrada.\rCadastre a imagem para poder visualizar.")});
}

// Two workstations adding a photo to one customer: the second one meets the
// number the first stored meanwhile and takes the next one.
TEST_F(SatelitesCadClie, DuasEstacoesGuardamAsDuasFotos)
{
  cliente("00000050", "FABIO");
  foto("00000050", 1);
  // This transaction stays open while the other photo is inserted and confirmed by its own, which
  // reproduces two stations at work.
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  TTransacao t(cn);
  TFotosClienteDao dao(cn);
  // The number is read before the other station stores its photo, so 2 is free now and taken when
  // this one comes to insert.
  const int proxima = dao.FProximaSequencia("00000050");
  EXPECT_EQ(proxima, 2);
  foto("00000050", 2);  // the other workstation, committed
  // FInclui returns the number it really used: 2 is refused as a duplicate and 3 is stored. A
  // caller must take the returned value, not the one it passed.
  EXPECT_EQ(dao.FInclui("00000050", proxima, imagemSatCadClie("JPG")), 3);
  t.confirmar();
  EXPECT_EQ(sequencias("00000050"), "1,2,3");
}

// A photo the database refuses is reported; the picture stays to try again.
TEST_F(SatelitesCadClie, FalhaAoGravarEhMostrada)
{
  cliente("00000060", "GIL");
  abreClie();
  escolhe("BtAlt", "60");
  const QString bmp = arquivo("foto.bmp", imagemSatCadClie("BMP"));
  fotos([&](TFCadClieFoto* f) {
    escolheArquivo(f, bmp);
    // Armed only after the file is chosen, so that the failure meets the commands of saving. The
    // check on comandoFalho confirms that the insertion is what failed, not another command.
    TInjecaoFalhas::armar(2, TConexoesPrograma::get()->CnOrvalis());
    novasMensagens();
    botao(f, "btnGravar")->click();
    EXPECT_TRUE(TInjecaoFalhas::comandoFalho().contains("INSERT INTO FOTOCLIENTE")) << TInjecaoFalhas::comandoFalho().toStdString();
    // Disarmed before the second click on "btnGravar", which must succeed with the same picture,
    // without choosing the file again.
    TInjecaoFalhas::desarmar();
    const QStringList avisos = novasMensagens();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith(QString::fromUtf8("Não foi possível gravar a imagem.\r"))) << avisos[0].toStdString();
    EXPECT_TRUE(botao(f, "btnGravar")->isEnabled());
    EXPECT_TRUE(f->TemImagem());
    botao(f, "btnGravar")->click();
    EXPECT_EQ(indice(f), "1 / 1");
  });
  EXPECT_EQ(sequencias("00000060"), "1");
}

// The three windows at the platform's font: nothing cut, nothing outside.
TEST_F(SatelitesCadClie, JanelasSemNadaCortado)
{
  // Gives the list of groups a row, so that the layout is checked with text in it.
  executar("insert into GRUPROD (CODGRUPO, DESCRICAO) values ('001', 'GRUPO DE PRODUTOS UM')");
  TFCadClieFoto fotos;
  fotos.setCliente("00000001", "CLIENTE", "A");
  TFImportFornec importacao(nullptr);
  TFDlgListaGruProd grupos;
  // These windows are local variables, so closing them must not delete them.
  for (TFrmBasico* w : std::initializer_list<TFrmBasico*>{&fotos, &importacao})
    w->setAttribute(Qt::WA_DeleteOnClose, false);
  for (QWidget* w : std::initializer_list<QWidget*>{&fotos, &importacao, &grupos}) {
    // Each window is shown and its events processed before measuring, as the final sizes are only
    // known then.
    w->show();
    processa();
    EXPECT_EQ(teste::problemasDeLayout(w), QStringList()) << w->windowTitle().toStdString();
    w->hide();
  }
}

// ---- import from a supplier --------------------------------------------------

class ImportacaoCadClie : public SatelitesCadClie {
protected:
  // The base class prepares the database first; the rows come after it. The state precedes the
  // city that refers to it, and is written with "update or insert" because it may already exist.
  void SetUp() override
  {
    SatelitesCadClie::SetUp();
    executar("update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)");
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values ('03509', 'CAMPINAS', 'SP', "
             "'3509502')");
    // The supplier's values are chosen to show the conversions: a complement too long for the
    // register, telephones as bare digits and a mobile number with its area code.
    executar("insert into FORNECE (CODFORNEC, NOME, NOMEFANTASIA, BAIRRO, CEP, ESTADO, ENDERECO, NUMERO, COMPLEMENTO, "
             "CODCIDADE, FONE, FAX, CELULAR, CGCCPF, PESSOA_FJ, INSCEST, HOMEPAGE, EMAIL) values ('000123', 'JOSE DA "
             "SILVA', 'ZE', 'CENTRO', '13045210', 'SP', 'RUA UM', '45', 'BLOCO B APARTAMENTO', '03509', '1933334444', "
             "'1933335555', '19987654321', '123.456.789-09', 'F', 'ISENTO', 'www.ze.com.br', 'ze@ze.com.br')");
  }
  // The import window of the register's button, driven by `age`.
  void importa(const std::function<void(TFImportFornec*)>& age)
  {
    // Installed before the click below, because the window runs during that click.
    TExecutorModal::setExecutor([&](QDialog* d) {
      auto* w = qobject_cast<TFImportFornec*>(d);
      EXPECT_NE(w, nullptr);
      if (!w) return int(QDialog::Rejected);
      w->show();
      processa();
      age(w);
      return int(QDialog::Accepted);
    });
    u()->BtImportar->click();
  }
  static void digitaCodigo(TFImportFornec* w, const char* codigo)
  {
    auto* c = w->findChild<QLineEdit*>("CodFornec");
    c->setFocus();
    c->setText(QString::fromLatin1(codigo));
    QTest::keyClick(c, Qt::Key_Return);
  }
};

TEST_F(ImportacaoCadClie, FornecedorPreencheOCliente)
{
  abreClie();
  bt("BtInc")->click();
  ASSERT_TRUE(u()->BtImportar->isEnabled());
  importa([&](TFImportFornec* w) {
    EXPECT_EQ(w->windowTitle(), "Importar Fornecedores");
    digitaCodigo(w, "123");
    // The code is completed with zeros to six digits: "123" becomes "000123".
    EXPECT_EQ(w->findChild<QLineEdit*>("CodFornec")->text(), "000123");
    EXPECT_EQ(w->findChild<QLineEdit*>("MostraFornec")->text(), "JOSE DA SILVA");
    w->findChild<QPushButton*>("BtOk")->click();
  });
  EXPECT_EQ(u()->CodFornec->text(), "000123");
  EXPECT_EQ(u()->MostraFornecedor->text(), "JOSE DA SILVA");
  EXPECT_EQ(u()->Nome->text(), "JOSE DA SILVA");
  EXPECT_EQ(u()->NomeFantasia->text(), "ZE");
  EXPECT_EQ(u()->Endereco->text(), "RUA UM");
  EXPECT_EQ(u()->edtNumero->text(), "45");
  // The register's complement holds 15 characters, so "BLOCO B APARTAMENTO", with 19, is cut to
  // "BLOCO B APARTAM".
  EXPECT_EQ(u()->edtComplemento->text(), "BLOCO B APARTAM");
  EXPECT_EQ(u()->CodCidade->text(), "03509");
  // The expected text comes from the program's own formatter, so the test checks that the number
  // is formatted, not which mask is used.
  EXPECT_EQ(u()->Fone->text(), FFormataTelefone("1933334444"));
  // The mobile number is split: of 19987654321, the first two digits go to the prefix and
  // 987654321 to the number.
  EXPECT_EQ(u()->PrefixCelular->text(), "19");
  EXPECT_EQ(u()->Celular->text(), FFormataTelefone("987654321"));
  EXPECT_EQ(u()->CodTipoPes->text(), "F");
  EXPECT_EQ(u()->MostraTipoPes->KeyValue().toString(), "F");
  EXPECT_EQ(u()->CGCCPF->text(), "123.456.789-09");
  EXPECT_EQ(u()->InscEst->text(), "ISENTO");
  EXPECT_EQ(u()->EMail->text(), "ze@ze.com.br");
  // After the import the register shows its initial data page.
  EXPECT_EQ(u()->PageCliente->currentWidget(), u()->DadInic);
}

TEST_F(ImportacaoCadClie, CodigoDesconhecidoRecusado)
{
  abreClie();
  bt("BtInc")->click();
  // This name serves as a mark: had the refused import copied anything, it would have been
  // replaced.
  u()->Nome->setText("JA DIGITADO");
  const QString naoCadastrado = QString::fromUtf8("Fornecedor não cadastrado !");
  importa([&](TFImportFornec* w) {
    digitaCodigo(w, "999");
    EXPECT_EQ(ultimaMensagem(), naoCadastrado);
    EXPECT_EQ(w->findChild<QLineEdit*>("MostraFornec")->text(), "");
    // Drops the message caused by Enter, so that the one checked next can only come from OK.
    novasMensagens();
    // OK seeks the code again and refuses it: nothing is copied.
    w->findChild<QPushButton*>("BtOk")->click();
    EXPECT_EQ(novasMensagens(), QStringList{naoCadastrado});
    // The refusal keeps the window open for another code; only "BtCancelar" below closes it.
    EXPECT_TRUE(w->isVisible());
    w->findChild<QPushButton*>("BtCancelar")->click();
  });
  EXPECT_EQ(u()->Nome->text(), "JA DIGITADO");
  EXPECT_EQ(u()->CodTipoPes->text(), "");
  EXPECT_EQ(u()->CodFornec->text(), "");
}

// From "Im&portar" of a customer in inclusion: what the user can reach and
// read after each step; emptying the code empties the supplier's name, and
// Esc closes the window without copying anything.
TEST_F(ImportacaoCadClie, EstadosPeloUsuario)
{
  abreClie();
  bt("BtInc")->click();
  importa([&](TFImportFornec* w) {
    auto* codigo = w->findChild<QLineEdit*>("CodFornec");
    auto* nome = w->findChild<QLineEdit*>("MostraFornec");
    // The supplier's name is listed although no step expects it to be reachable: it is for reading
    // only, and the comparison would reveal it if it became enabled.
    const QStringList controles{"CodFornec", "MostraFornec", "BtOk", "BtCancelar"};
    auto alcancaveis = [&] {
      QStringList r;
      for (const QString& n : controles)
        if (auto* c = w->findChild<QWidget*>(n); c && c->isVisible() && c->isEnabled()) r << n;
      return r;
    };
    struct Passo {
      const char* descricao;
      std::function<void()> faz;
      QString codigo, nome;
      bool aberta;
    };
    // The steps build on each other, so their order matters: the code is erased after a supplier
    // was found, which proves that the name goes away with it, and Esc finds the unknown code
    // still typed.
    const Passo passos[] = {
      {"aberta", [] {}, "", "", true},
      {"código com Enter", [&] { digitaCodigo(w, "123"); }, "000123", "JOSE DA SILVA", true},
      {"código apagado", [&] {
         codigo->setFocus();
         // The code is erased by a key, as a user would do it, rather than by setText.
         codigo->selectAll();
         QTest::keyClick(codigo, Qt::Key_Delete);
       }, "", "", true},
      {"código desconhecido", [&] { digitaCodigo(w, "9"); }, "000009", "", true},
      {"Esc", [&] { QTest::keyClick(codigo, Qt::Key_Escape); }, "000009", "", false},
    };
    for (const Passo& p : passos) {
      SCOPED_TRACE(p.descricao);
      p.faz();
      processa();
      EXPECT_EQ(codigo->text(), p.codigo);
      EXPECT_EQ(nome->text(), p.nome);
      EXPECT_EQ(w->isVisible(), p.aberta);
      // After Esc the window is hidden and no control in it is visible, so what can be reached is
      // checked only while it is open.
      if (p.aberta) {
        EXPECT_EQ(alcancaveis(), (QStringList{"CodFornec", "BtOk", "BtCancelar"}));
      }
    }
  });
  EXPECT_EQ(u()->CodFornec->text(), "");
  EXPECT_EQ(u()->Nome->text(), "");
}

// Enter on an empty code searches for the supplier; the search closed
// without a choice leaves the focus on the code.
TEST_F(ImportacaoCadClie, CodigoVazioAbreAPesquisa)
{
  abreClie();
  bt("BtInc")->click();
  int pesquisas = 0;
  QWidget* focoDepois = nullptr;
  QLineEdit* codigo = nullptr;
  // One executor serves both windows. The search opens from inside the import window, so this
  // function is called again while its first call is still running; the type of the dialog tells
  // the two apart.
  TExecutorModal::setExecutor([&](QDialog* d) {
    if (qobject_cast<TFPesqFornece*>(d)) {
      ++pesquisas;
      d->close();
      return int(QDialog::Rejected);
    }
    auto* w = qobject_cast<TFImportFornec*>(d);
    EXPECT_NE(w, nullptr);
    if (!w) return int(QDialog::Rejected);
    w->show();
    processa();
    codigo = w->findChild<QLineEdit*>("CodFornec");
    digitaCodigo(w, "");
    // Read before the window closes, while its focus is still the one the search left behind.
    focoDepois = w->focusWidget();
    w->close();
    return int(QDialog::Rejected);
  });
  u()->BtImportar->click();
  EXPECT_EQ(pesquisas, 1);
  // Only the addresses are compared, so it does not matter whether the window still exists.
  EXPECT_EQ(focoDepois, codigo);
}

// ---- printout -----------------------------------------------------------------

TEST_F(SatelitesCadClie, RelatorioDoCliente)
{
  executar("insert into CLIENTE (CODCLIENTE, NOME, PESSOA_FJ, CGCCPF, ENDERECO, CEP, BAIRRO, ESTADO, FONE, "
           "EMAIL, DT_CADASTRO) values ('00000070', 'HELENA', 'F', '12345678909', 'RUA DOIS', '13000000', 'JARDIM', "
           "'SP', '1933334444', 'helena@x.com.br', '2020-03-01')");
  // The second dependant is inserted before the first, so the printout can only show TEO before
  // LIA by ordering on the sequence.
  executar("insert into DEPENDENTE (CODCLIENTE, SEQUENCIA, NOMEDEPENDENTE, PARENTESCO) values ('00000070', 2, 'LIA', "
           "'FILHA')");
  executar("insert into DEPENDENTE (CODCLIENTE, SEQUENCIA, NOMEDEPENDENTE, PARENTESCO) values ('00000070', 1, 'TEO', "
           "'FILHO')");
  const QString saida = QDir::current().filePath("relcli.prn");
  // The row sends this report to a file in the test's folder instead of a printer, with no lines
  // of header or footer.
  executar(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                          "LINHASRODAPE, PORTA) values ('PAG', 'FCadClie', '*DEFAULT*', 66, 0, 0, '%1')")
             .arg(saida));
  abreClie();
  escolhe("BtCons", "70");
  ASSERT_EQ(u()->Nome->text(), "HELENA");
  ASSERT_TRUE(u()->BtImprimir->isEnabled());
  auto* motor = j()->findChild<TPrintFast*>("PRelCli");
  ASSERT_NE(motor, nullptr);
  // Set before printing, as the test reads the printed lines from the engine and not from the
  // file.
  motor->ForcarGuardarConteudo = true;

  // Cancelling the destination prints nothing.
  u()->BtImprimir->click();
  EXPECT_TRUE(motor->ConteudoGuardado().isEmpty());

  TExecutorModal::setExecutor([](QDialog* d) {
    d->show();
    processa();
    if (auto* b = d->findChild<QPushButton*>("BtImprimir")) b->click();
    // If the click did not close the window, it is closed as rejected, so that it does not stay
    // open after the executor returns.
    if (d->isVisible()) d->done(QDialog::Rejected);
    return d->result();
  });
  u()->BtImprimir->click();
  QStringList corpo = motor->ConteudoGuardado();
  // What precedes the line of the code is skipped. The list compares whole lines, hence the ".*"
  // at the end, and the dot in "C.digo" stands for the accented letter.
  const int inicio = corpo.indexOf(QRegularExpression(QStringLiteral("^  C.digo\\.\\.\\.\\.\\.: .*")));
  ASSERT_GE(inicio, 0) << corpo.join('\n').toStdString();
  corpo = corpo.mid(inicio);
  while (!corpo.isEmpty() && corpo.last().trimmed().isEmpty()) corpo.removeLast();
  // Margins are removed, but blank lines are kept as empty texts, so the vertical spacing is still
  // compared.
  for (QString& l : corpo) l = l.trimmed().isEmpty() ? QString() : l.trimmed();
  // The values must be formatted on the way: 12345678909 prints as 123.456.789-09, and 2020-03-01
  // as 01/03/2020. The customer has no city, which leaves the gap in "JARDIM -  - SP". Where the
  // register formats a field itself, the expected text is read from its control.
  const QStringList esperado = {
    QString::fromUtf8("Código.....: 00000070"),
    "Nome.......: HELENA",
    QString::fromUtf8("Tipo Pessoa: FÍSICA"),
    "CNPJ/CPF.: 123.456.789-09     Insc. Est.:",
    "",
    // A renewal date left blank prints as nothing.
    (QString("Cliente desde....: 01/03/2020         Renovar em: ") +
     (u()->Dt_ValCad->text().contains(QRegularExpression("[0-9]")) ? u()->Dt_ValCad->text() : QString()))
      .trimmed(),
    QString::fromUtf8("Limite de Crédito: ") + u()->LimiteCredito->text(),
    "",
    QString::fromUtf8("Endereço: RUA DOIS         CEP: ") + u()->Cep->text(),
    "JARDIM -  - SP",
    ("Fone....: " + u()->Fone->text() + "           Fax: " + u()->Fax->text()).trimmed(),
    "Contato.:",
    "",
    "E-mail........: helena@x.com.br",
    "",
    "",
    "",
    "Dependentes: TEO - FILHO",
    "LIA - FILHA",
  };
  EXPECT_EQ(corpo, esperado) << corpo.join('\n').toStdString();
}

// The optional lines of the printout, each with what makes it appear.
TEST(RelatorioClienteLinhas, LinhasOpcionais)
{
  // The lines are built from this structure alone, so neither a database nor a window is needed.
  TDadosRelatorioCliente d;
  d.codigo = "00000001";
  d.nome = "ANA";
  d.dtNascimento = "02/03/1990";
  d.nomeFantasia = "LOJA DA ANA";
  d.camposLivres = {{"Placa", "ABC1D23"}};
  d.consultas = {{"Status........: ", "ATIVO"}};
  d.codFornec = "000123";
  d.nomeFornec = "JOSE";
  d.homePage = "www.ana.com.br";
  d.observacao = "BOA PAGADORA";
  d.enderecoCob = "RUA COB";
  d.cepCob = "13000001";
  d.bairroCob = "CENTRO";
  d.cidadeCob = "CAMPINAS";
  d.estadoCob = "SP";
  // Of the delivery address only the street is filled. That is enough for its lines to appear,
  // with the postal code, district, city and state empty.
  d.enderecoEnt = "RUA ENT";
  QStringList linhas;
  // Each piece becomes text@column, with a "+" when the line goes on after it. "CENTRO - CAMPINAS
  // - SP@24" is thus a piece at column 24 that ends its line.
  for (const TTrechoRelatorioCliente& t : FTrechosRelatorioCliente(d))
    linhas << QStringLiteral("%1@%2%3").arg(t.texto).arg(t.coluna).arg(t.fimLinha ? "" : "+");
  for (const QString& esperada :
       {QStringLiteral("Nome.......: ANA     Data Nascimento: 02/03/1990@2"), QStringLiteral("Nome Fantasia.: LOJA DA ANA@2"),
        QStringLiteral("Placa....: ABC1D23@2"), QStringLiteral("Status........: ATIVO@2"),
        QStringLiteral("Fornecedor....: 000123 / JOSE@2"), QStringLiteral("Home Page.....: www.ana.com.br@2"),
        QString::fromUtf8("Observação....: BOA PAGADORA@2"),
        QString::fromUtf8("Endereco de Cobrança: RUA COB     CEP: 13000001@2"), QStringLiteral("CENTRO - CAMPINAS - SP@24"),
        QStringLiteral("Endereco de Entrega: RUA ENT     CEP: @2"), QStringLiteral(" -  - @23")})
    EXPECT_TRUE(linhas.contains(esperada)) << esperada.toStdString() << "\n" << linhas.join('\n').toStdString();
  // A supplier the register does not find prints its code alone; no dependants, no heading.
  d.nomeFornec.clear();
  // Emptied first, as the pieces are collected again without their columns and an old line must
  // not satisfy the new checks.
  linhas.clear();
  for (const TTrechoRelatorioCliente& t : FTrechosRelatorioCliente(d)) linhas << t.texto;
  EXPECT_TRUE(linhas.contains("Fornecedor....: 000123"));
  EXPECT_FALSE(linhas.contains("Dependentes: "));
}

// A date left blank in the register prints as nothing, not as its separators.
TEST(RelatorioClienteLinhas, DataEmBrancoNaoMostraSeparadores)
{
  // The two dates are tried separately as well as together, because a blank one must not affect
  // the other. Blank comes in three forms: only separators, separators with spaces, and an empty
  // text.
  const struct {
    const char* cadastro;
    const char* validade;
    const char* linhaCadastro;
    const char* linhaValidade;
  } casos[] = {
    {"//", "//", "Cliente desde....: ", "Renovar em: "},
    {"  /  /    ", "", "Cliente desde....: ", "Renovar em: "},
    {"01/03/2020", "//", "Cliente desde....: 01/03/2020", "Renovar em: "},
    {"//", "01/03/2027", "Cliente desde....: ", "Renovar em: 01/03/2027"},
  };
  for (const auto& c : casos) {
    TDadosRelatorioCliente d;
    d.dtCadastro = QString::fromLatin1(c.cadastro);
    d.dtValCad = QString::fromLatin1(c.validade);
    QStringList linhas;
    for (const TTrechoRelatorioCliente& t : FTrechosRelatorioCliente(d)) linhas << t.texto;
    // The label is printed even without a date: "//" gives "Cliente desde....: " and nothing after
    // it.
    EXPECT_TRUE(linhas.contains(QString::fromLatin1(c.linhaCadastro))) << c.cadastro << "\n" << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains(QString::fromLatin1(c.linhaValidade))) << c.validade << "\n" << linhas.join('\n').toStdString();
  }
}

} // namespace
