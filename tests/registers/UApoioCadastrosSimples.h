#pragma once
// Fixtures of the small registers' tests. TesteCadastroSimples: a fresh
// database with the tables of neighbouring subsystems that refer to a
// register, created for the test when the data dictionary of this build does
// not have them yet. TesteJanelaCadastro: the same on the register-window
// fixture, with the print-destination dialog answered and the list's printer
// pointed at a file.
#include "UApoioCadastros.h"
#include "UBancoTeste.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UExecutorModal.h"
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

template <typename Base> class TApoioCadastroSimples : public Base {
protected:
  // Creates the table with the column definitions unless it exists, then adds
  // any of the columns it lacks.
  void garanteTabela(const QString& tabela, const QList<QPair<QString, QString>>& colunas)
  {
    if (!TFuncoesBD::FExisteTabela(this->conexao(), tabela)) {
      QStringList defs;
      for (const auto& c : colunas) defs << c.first + " " + c.second;
      this->executar("CREATE TABLE " + tabela + " (" + defs.join(", ") + ")");
      return;
    }
    for (const auto& c : colunas)
      if (!TFuncoesBD::FExisteCampo(this->conexao(), tabela, c.first))
        this->executar("ALTER TABLE " + tabela + " ADD " + c.first + " " + c.second);
  }
  // The values of column C of a query joined by ",".
  QString lista(const QString& sql) { return this->valor("SELECT LIST(C, ',') FROM (" + sql + ")").toString(); }
};

using TesteCadastroSimples = TApoioCadastroSimples<TesteComBanco>;

class TesteJanelaCadastro : public TApoioCadastroSimples<TesteCadastro> {
protected:
  template <typename T> T* filho(QWidget* pai, const char* nome)
  {
    T* w = pai->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  // Leaves the field with Enter: its exit check runs.
  void enter(QWidget* campo)
  {
    campo->setFocus();
    teclaEm(campo, Qt::Key_Return);
  }

  // The window's list goes to a file: the print-destination dialog answers
  // "Imprimir" and the printer of the report (its print key) is that file.
  QString listaEmArquivo(const QString& chaveImpressao)
  {
    const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/lista.prn");
    executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) VALUES ('PAG', '%1', '*DEFAULT*', 66, 0, 0, '%2')")
               .arg(chaveImpressao.left(8), arquivo));
    TExecutorModal::setExecutor([](QDialog* d) {
      d->show();
      processa();
      if (auto* b = d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))) b->click();
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
    return arquivo;
  }
  static QString conteudo(const QString& arquivo)
  {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }
  // A printed line: each text at its column.
  static QString linha(std::initializer_list<std::pair<int, const char*>> partes)
  {
    QString s;
    for (const auto& p : partes) s = s.leftJustified(p.first, QLatin1Char(' ')) + QString::fromUtf8(p.second);
    return s;
  }
  // Inclusions Ok refuses: for each case "&Inclusão", the code and the
  // description typed, Ok, the box expected last, then "&Cancelar".
  struct TInclusaoRecusada {
    const char* codigo;
    const char* descricao;
    const char* mensagem;
  };
  void esperaRecusasNaInclusao(const char* campoCodigo, const char* campoDescricao,
                               std::initializer_list<TInclusaoRecusada> casos)
  {
    for (const TInclusaoRecusada& c : casos) {
      bt("BtInc")->click();
      ed(campoCodigo)->setText(QString::fromLatin1(c.codigo));
      ed(campoDescricao)->setText(QString::fromLatin1(c.descricao));
      bt("BtOk")->click();
      EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.codigo;
      bt("BtCancelar")->click();
    }
  }
  QStringList textos() const
  {
    QStringList r;
    for (const auto& c : mensagens->caixas()) r << c.texto;
    return r;
  }
};
