#pragma once
// The user's background picture on the main window, kept in table
// IMAGEMFUNDO per user (and per branch where the table has CODEMPRESA; user
// "ALL" holds the picture of everybody). The main window shows it in a label
// and keeps a flag telling that a picture is shown.
class QAction;
class QLabel;
class TConexaoBanco;

struct TImagemFundo {
  QLabel* imagem = nullptr;
  bool exibida = false;
};

void PCarregaImagemFundo(TImagemFundo& fundo, TConexaoBanco* conexao);
void PGravaImagemFundo(TImagemFundo& fundo, TConexaoBanco* conexao);
void PApagaImagemFundo(TImagemFundo& fundo, TConexaoBanco* conexao);
void PAlternaEsticarImagem(QLabel* imagem, QAction* item);
